/*
 * Reads an XML file or a text outline into the same kind of document and hands its root to one
 * shared loader, so both formats follow the same rules for folders, leaves and filter. Loading a
 * single element leaves the rebuilding of the rows to the caller.
 */
#include "core/files/Files.h"
#include "core/xml/XmlDocument.h"
#include "ui_dialogs/trees/NTreeView.h"
#include "ui_dialogs/trees/TreeLoading.h"

int NTreeView::loadXmlElement(Node* parent, const XmlElement& element, const std::string& attribute,
                              const std::string& filter) {
    if (parent == nullptr)
        return 0;
    return LoadTreeElement(*parent, element, attribute, filter,
                           [this](Node& node) { expandItem(&node, false); });
}

int NTreeView::loadFile(const std::string& path, const std::string& attribute,
                        const std::string& filter, std::string* error) {
    XmlDocument document;
    const bool ok = MatchesExtensions(path, {"txt"}) ? document.fromTextFile(path, error)
                                                     : document.addFile(path, error);
    // An unreadable outline leaves no root; an unreadable XML file an element without a tag.
    if (!document.m_root || (!ok && document.m_root->m_tag.empty()))
        return 0;
    const int leaves = loadXmlElement(&root, *document.m_root, attribute, filter);
    // Needed even when no leaf was added, because folders may have been.
    reloadModel();
    return leaves;
}
