#pragma once
// The root of everything that is read from and written to a document.

#include <cstdint>
#include <iosfwd>

class GFileIO;

class GFileIOObject {
public:
    GFileIOObject() = default;
    virtual ~GFileIOObject();

    // Reads the object's element after its start tag, up to and including its closing tag: calls
    // PrepareToRead, then hands each tag to ProcessTag, and has the reader drop the content of a tag
    // that ProcessTag did not handle. Ends after the Stop tag, a closing tag or the end of the input.
    virtual void ReadFromFile(GFileIO& reader);
    // Writes the object's element; the base writes nothing.
    virtual void WriteToXKDXStream(std::wostream& out);
    // Handles one tag just read; true when handled. The base handles nothing. An object whose element
    // is read by ReadFromFile must answer true for the closing tag (-1).
    virtual bool ProcessTag(GFileIO& reader, int32_t tag);
    // Called before the object's elements are read; the base does nothing.
    virtual void PrepareToRead();

    // Whether the object takes part when only a selection is written (true by default).
    bool IsWriteOn() const { return fWriteOn; }
    void SetWriteOn(bool writeOn) { fWriteOn = writeOn; }

private:
    bool fWriteOn = true;
};
