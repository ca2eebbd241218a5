#include "collect/GPortRef.h"

GPortRef::GPortRef(int32_t portType, const std::wstring& location, const std::wstring& displayName,
                   int32_t number1, int32_t number2)
    : m_portType(portType), m_location(location), m_displayName(displayName), m_number1(number1),
      m_number2(number2) {}

GPortRef::~GPortRef() = default;
