#pragma once

// The XML reader and writer: XmlElement, XmlDocument, XmlReadString, XmlReadInt.
#include "core/XmlDocument.h"
#include "core/XmlElement.h"
