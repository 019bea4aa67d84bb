#pragma once

#include <string>

// One attribute of an element, in document order.
struct XmlAttribute {
    std::string name;
    std::string value;
};
