/*
 * Walks up from the executable to find the resource folder, then turns a bare file name into a
 * path there and loads it. Both loaders go through GetAssetPath, so a missing folder or file ends
 * as an empty value. Strings are unpacked after reading; buffers keep the file's bytes as they
 * are.
 */
#include "core/files/ResourceFiles.h"

#include "core/app/Processes.h"
#include "core/files/Files.h"
#include "core/text/Compress.h"

#include <filesystem>

std::string FindResourceFolder(const std::string& executable, int levels) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(executable).parent_path();
    // The executable's own folder is tried at i = 0, so levels = 6 looks in at most seven folders.
    // A relative path runs out as an empty dir.
    for (int i = 0; i <= levels && !dir.empty(); ++i) {
        const auto candidate = dir / "resources";
        if (std::filesystem::is_directory(candidate, ec))
            return candidate.string();
        // The root is its own parent, so climbing further would only test it again.
        if (dir == dir.parent_path())
            break;
        dir = dir.parent_path();
    }
    return {};
}

std::string ResourceFolder() {
    // The programs, installed or in the build tree: "resources" beside the executable. The
    // test programs, deeper in the build tree: the build tree's "resources" a few folders up.
    static const std::string folder = FindResourceFolder(GetExecutableFileName(), 6);
    return folder;
}

std::string GetAssetPath(std::string_view name) {
    // A name with '/' is refused, so it cannot lead into another folder; ".." gets past that test
    // but is no regular file.
    const std::string folder = ResourceFolder();
    if (folder.empty() || name.empty() || name.find('/') != std::string_view::npos)
        return {};
    std::string path = folder + "/" + std::string(name);
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

std::string LoadResourceString(std::string_view name) {
    const std::string path = GetAssetPath(name);
    if (path.empty())
        return {};
    const std::string bytes = qv::file_to_string(path, FileLimit::Resource);
    return StringDecompress(
        ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Buffer LoadResourceBuffer(std::string_view name) {
    Buffer bytes;
    const std::string path = GetAssetPath(name);
    if (!path.empty())
        bytes.fromFile(path, FileLimit::Resource);
    return bytes;
}

namespace res {

Buffer Inter_VariableFont_slnt_wght_ttf;

void load_resources() {
    Inter_VariableFont_slnt_wght_ttf = LoadResourceBuffer("Inter-VariableFont_slnt,wght.ttf");
}

} // namespace res
