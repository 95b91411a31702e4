#pragma once

#include "ui_dialogs/trees/TreeNode.h"

#include <functional>
#include <string>

class XmlElement;

// Adds an XML element's tree below the parent and answers the number of leaves added. Each
// element's label is its attribute of that name (empty when absent):
// - an element without a label adds no node, and its children go directly under the parent;
// - an element with a label and children adds a folder node (icon 0) for them, kept even when
//   no child passes the filter;
// - an element with a label and no children is a leaf (icon 1), skipped when the filter is not
//   empty and the label does not contain it, ignoring case.
// New nodes have empty data, are not checkable and unchecked. expand is called with the parent
// of every element before the element is added. Any depth is safe: the walk does not recurse.
int LoadTreeElement(TreeNode<NodeData>& parent, const XmlElement& element,
                    const std::string& attribute, const std::string& filter,
                    const std::function<void(TreeNode<NodeData>&)>& expand);

// The label contains the filter text, ignoring case by the locale's rule; an empty filter is
// contained in every label.
bool LabelPassesFilter(const std::string& label, const std::string& filter);
