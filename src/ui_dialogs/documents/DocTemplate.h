#pragma once

#include <set>
#include <string>
#include <vector>

namespace ui {
class Menu;
class MruFileMenu;
class Window;
} // namespace ui

// One kind of document file a program opens: its id, its title in file dialogs, the name of a
// new document ("Untitled" when empty), its extensions (without dot) and its icon file.
struct DocTemplate {
    DocTemplate(int id, std::string name, std::vector<std::string> extensions,
                std::string docName = {}, std::string icon = {});

    // "name (*.ext;*.ext2)".
    std::string buildFilter() const;

    int id;
    std::string name;
    std::string docName;
    std::vector<std::string> extensions;
    std::string icon;
};

// A main window's document kinds, the filters its file dialogs show and its recent-files
// submenu (settings key "MRU", 16 entries, shared by every window of the program). Main thread
// only; the recent-file operations need addMruMenu first and do nothing before it.
class DocTemplateOwner {
public:
    static constexpr int MruCount = 16;
    static constexpr const char* MruKey = "MRU";
    // How long a chosen recent file's existence probe is waited for.
    static constexpr int MruProbeMs = 3000;

    DocTemplateOwner() = default;
    DocTemplateOwner(const DocTemplateOwner&) = delete;
    DocTemplateOwner& operator=(const DocTemplateOwner&) = delete;

    std::vector<std::string> buildSingleFilters() const;
    // One item with the extensions of all kinds (duplicates kept), or of the listed kinds in the
    // list's order (the first kind of each id; ids without a kind skipped).
    std::string buildMultiFilter(const std::string& title) const;
    std::string buildMultiFilter(const std::string& title, const std::vector<int>& ids) const;
    // Every extension once, in byte order, as registered.
    std::set<std::string> allExtenstions() const;
    // The first kind that takes the path's extension (ignoring ASCII case); null for none.
    const DocTemplate* getDocTemplate(const std::string& path) const;
    // The first kind with the id; null for none.
    const DocTemplate* findDocTemplate(int id) const;

    // Adds the recent-files submenu to the parent menu; a chosen entry that still exists goes
    // to the window's onInstanceData, a missing one is offered for removal.
    void addMruMenu(ui::Window& window, ui::Menu& parent, const std::string& title);
    // Puts the path first in the recent files when a kind takes it.
    void addToMru(const std::string& path);
    void removeFromMru(const std::string& path);
    // The path of the entry; empty when there is none.
    std::string mruFileAt(int index);
    // Appends a kind and makes its filter the only one.
    void setSingleDocTemplate(int id, const std::string& name,
                              const std::vector<std::string>& extensions,
                              const std::string& docName = {}, const std::string& icon = {});
    // What a chosen recent-files entry does (public for the window's own routing and tests).
    void onMruChosen(ui::Window& window, const std::string& path);

    ui::MruFileMenu* m_mruMenu = nullptr;
    std::vector<DocTemplate> m_templates;
    std::vector<std::string> m_filters;
};
