// The program's picture of real art, pixel for pixel against the reference renderer
// (ansilove -S, which follows the SAUCE record; ansilove -b 9 for a file without one):
// a BBS package's screens (fetched by scripts/packages.sh into build/art) and the
// renderer's own examples (Debian: ansilove).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "features/files/document_file.h"
#include "features/files/sauce.h"
#include "features/files/screen_export.h"
#include "png_pixels.h"
#include "temp_dir.h"
#include "tool_check.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> artFiles() {
    std::vector<std::string> files;
    for (const char* root : {KELVASTRUM_ART_DIR, "/usr/share/doc/ansilove/examples"}) {
        std::error_code missing;
        for (const auto& entry : fs::recursive_directory_iterator(root, missing)) {
            const std::string path = entry.path().string();
            if (hasExtension(path, "ans") || hasExtension(path, "asc")) files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string quoted(const std::string& path) {
    return "'" + std::regex_replace(path, std::regex("'"), "'\\''") + "'";
}

bool run(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Why two pictures differ, or nothing when they are the same.
std::string difference(const std::string& referencePng, const std::string& ourPng) {
    Picture reference, ours;
    if (!decodePng(referencePng, reference) || !decodePng(ourPng, ours)) return "not a PNG";
    if (reference.width != ours.width || reference.height != ours.height) {
        return "drawn " + std::to_string(ours.width) + "x" + std::to_string(ours.height) +
               ", the reference " + std::to_string(reference.width) + "x" +
               std::to_string(reference.height);
    }
    int differing = 0;
    for (unsigned y = 0; y < ours.height; ++y) {
        for (unsigned x = 0; x < ours.width; ++x)
            differing += !(reference.at(x, y) == ours.at(x, y));
    }
    return differing == 0 ? "" : std::to_string(differing) + " pixels differ";
}

// PabloDraw's 24-bit colours: a document holds the sixteen PC colours only.
bool usesDirectColor(const Bytes& bytes) {
    static const std::regex sequence("\x1b\\[[01];[0-9]+;[0-9]+;[0-9]+t");
    return std::regex_search(std::string(bytes.begin(), bytes.end()), sequence);
}

TEST(RealArt, ThePictureOfEachFileIsTheReferenceRenderersPixelForPixel) {
    KELVASTRUM_NEED(pngSupported(), "the tests were built without libpng (libpng-dev)");
    KELVASTRUM_NEED(tool_check::onPath("ansilove"), "ansilove (Debian: ansilove) is missing");
    const std::vector<std::string> files = artFiles();
    KELVASTRUM_NEED(files.size() > 5,
                    "the real art is missing: scripts/packages.sh's "
                    "kelvastrum_need_art fetches it into build/art");
    TempDir dir;
    int compared = 0;
    for (const std::string& path : files) {
        std::ifstream in(path, std::ios::binary);
        const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto sauce = findSauce(bytes, bytes.size());
        if ((sauce && sauce->width > screenCols) || usesDirectColor(bytes)) continue;
        const std::string options = sauce ? "-S" : "-b 9";
        ASSERT_TRUE(
            run("ansilove -q " + options + " -o " + dir.file("reference.png") + " " + quoted(path)))
            << path;
        const LoadedDocument loaded = readDocument(bytes, path);
        ExportedScreen png;
        ASSERT_TRUE(encodeDocument(ExportFormat::png, loaded.document, 0, "art.png", png))
            << png.error;
        const Bytes reference = dir.read("reference.png");
        EXPECT_EQ(difference(std::string(reference.begin(), reference.end()), png.bytes), "")
            << path;
        ++compared;
    }
    std::cout << "compared " << compared << " real art files with the reference\n";
    EXPECT_GE(compared, 40);  // the set is the art the issue asks for, not a handful
}

}  // namespace
