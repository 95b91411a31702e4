#pragma once

// The XML reader and writer: XmlElement, XmlDocument, XmlReadString, XmlReadInt.
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlElement.h"
