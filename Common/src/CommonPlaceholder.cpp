// Keeps the library non-empty until the date code lands.
