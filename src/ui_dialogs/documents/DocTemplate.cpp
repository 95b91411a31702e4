/*
 * Keeps the list of document kinds and answers questions from it: dialog filters, the kind for a
 * path, and which paths may enter the recent-files menu. Lookups scan m_templates in order, so the
 * earliest match wins. The recent-files part starts with addMruMenu, which creates the submenu and
 * routes a chosen entry to onMruChosen; that either hands the path to the window or offers to
 * remove it.
 */
#include "ui_dialogs/documents/DocTemplate.h"

#include "core/files/Files.h"
#include "core/text/Format.h"
#include "ui/commands/Menu.h"
#include "ui/commands/MruMenu.h"
#include "ui/input/WaitCursor.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/documents/DocumentDialogs.h"

#include <utility>

namespace {

// The filter and extension helpers are given a qv::vector, while the kinds store a std::vector;
// this copies the list.
qv::vector<std::string> ToQv(const std::vector<std::string>& list) {
    return qv::vector<std::string>(list.begin(), list.end());
}

} // namespace

DocTemplate::DocTemplate(int templateId, std::string filterName,
                         std::vector<std::string> fileExtensions, std::string documentName,
                         std::string iconName)
    : id(templateId), name(std::move(filterName)), docName(std::move(documentName)),
      extensions(std::move(fileExtensions)), icon(std::move(iconName)) {}

std::string DocTemplate::buildFilter() const {
    return BuildFilter(name, ToQv(extensions));
}

// One filter per kind in the order of m_templates, so a filter's index is also the index of its
// kind.
std::vector<std::string> DocTemplateOwner::buildSingleFilters() const {
    std::vector<std::string> filters;
    for (const DocTemplate& kind : m_templates)
        filters.push_back(kind.buildFilter());
    return filters;
}

std::string DocTemplateOwner::buildMultiFilter(const std::string& title) const {
    std::vector<std::string> extensions;
    for (const DocTemplate& kind : m_templates)
        extensions.insert(extensions.end(), kind.extensions.begin(), kind.extensions.end());
    return BuildFilter(title, ToQv(extensions));
}

std::string DocTemplateOwner::buildMultiFilter(const std::string& title,
                                               const std::vector<int>& ids) const {
    std::vector<std::string> extensions;
    for (int id : ids) {
        if (const DocTemplate* kind = findDocTemplate(id))
            extensions.insert(extensions.end(), kind->extensions.begin(), kind->extensions.end());
    }
    return BuildFilter(title, ToQv(extensions));
}

// The set drops exact duplicates only: "txt" and "TXT" both stay.
std::set<std::string> DocTemplateOwner::allExtenstions() const {
    std::set<std::string> all;
    for (const DocTemplate& kind : m_templates)
        all.insert(kind.extensions.begin(), kind.extensions.end());
    return all;
}

// The result points into m_templates and becomes invalid when a kind is added and the vector
// reallocates. The same goes for findDocTemplate.
const DocTemplate* DocTemplateOwner::getDocTemplate(const std::string& path) const {
    if (path.empty() || GetFileExtension(path).empty())
        return nullptr;
    for (const DocTemplate& kind : m_templates) {
        if (MatchesExtensions(path, ToQv(kind.extensions)))
            return &kind;
    }
    return nullptr;
}

const DocTemplate* DocTemplateOwner::findDocTemplate(int id) const {
    for (const DocTemplate& kind : m_templates) {
        if (kind.id == id)
            return &kind;
    }
    return nullptr;
}

void DocTemplateOwner::addMruMenu(ui::Window& window, ui::Menu& parent, const std::string& title) {
    m_mruMenu = parent.addMenu<ui::MruFileMenu>(title, MruCount, std::string(MruKey));
    ui::Window* target = &window;
    // The handler holds plain pointers to this object and the window, so both must exist whenever
    // the menu can emit selected.
    window.connect(m_mruMenu->selected,
                   [this, target](const std::string& path) { onMruChosen(*target, path); });
}

void DocTemplateOwner::onMruChosen(ui::Window& window, const std::string& path) {
    WaitCursor busy;
    if (AsyncFileExists(path, MruProbeMs)) {
        window.onInstanceData(path);
        return;
    }
    // The wait cursor covers the probe only; it is closed before the question, which waits for the
    // user.
    busy.close();
    // The compact path is just for the message; the entry is removed by its full path.
    const std::string question =
        qv::sprintf("File not found!\n\n%s\n\nDo you want to remove it from the Recent Files list?",
                    GetCompactPath(path));
    if (ui::CurrentDocumentDialogs().okCancel(question))
        removeFromMru(path);
}

void DocTemplateOwner::addToMru(const std::string& path) {
    // A path without an extension, or with one that no kind takes, is left out of the list.
    if (m_mruMenu == nullptr || getDocTemplate(path) == nullptr)
        return;
    m_mruMenu->addItem(path);
}

void DocTemplateOwner::removeFromMru(const std::string& path) {
    if (m_mruMenu != nullptr)
        m_mruMenu->removeItem(path);
}

std::string DocTemplateOwner::mruFileAt(int index) {
    if (m_mruMenu == nullptr)
        return {};
    const Variant data = m_mruMenu->dataAt(index);
    // A hidden slot still holds the entry it showed before the list got shorter.
    const auto& slots = m_mruMenu->items();
    // If the list shrinks from five entries to three, slots 3 and 4 are hidden but keep their old
    // data, so visibility decides whether an entry counts.
    if (index < 0 || size_t(index) >= slots.size() || !slots[size_t(index)]->command()->visible)
        return {};
    return ui::CommandDataText(data);
}

void DocTemplateOwner::setSingleDocTemplate(int id, const std::string& name,
                                            const std::vector<std::string>& extensions,
                                            const std::string& docName, const std::string& icon) {
    // The kind is appended before the lookup, so the lookup can't return null. Earlier kinds stay
    // in m_templates and still match paths; only m_filters is replaced.
    m_templates.emplace_back(id, name, extensions, docName, icon);
    m_filters = {findDocTemplate(id)->buildFilter()};
}
