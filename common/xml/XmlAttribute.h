#pragma once

#include "common/xml/XmlString.h"

// One attribute of an element, in document order.
struct XmlAttribute {
    XmlString name;
    XmlString value;
};
