#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// `sparkwell edit` runs the editor's own program beside the binary, with the same arguments.
namespace {
namespace fs = std::filesystem;

struct EditRun {
    int status = -1;
    std::string err;
};

EditRun RunEditWith(const fs::path& binary, const std::string& args) {
    EditRun r;
    std::string cmd = "'" + binary.string() + "' edit " + args + " 2>&1 >/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.err.append(buf, n);
    int status = ::pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
}  // namespace

TEST(EditHandOver, TheEditorBesideTheBinaryGetsTheArgumentsAndAMissingOneIsNamed) {
    const fs::path dir = fs::temp_directory_path() / ("sparkwell-handover-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path level = dir / "broken.json";
    std::ofstream(level) << "{ not a level";
    // The editor reads the level the command line names, and refuses it.
    EditRun built = RunEditWith(SPARKWELL_BINARY, "--level-file '" + level.string() + "'");
    EXPECT_EQ(built.status, 2) << built.err;
    EXPECT_NE(built.err.find("sparkwell: "), std::string::npos) << built.err;
    EXPECT_EQ(built.err.find("cannot start the editor"), std::string::npos) << built.err;
    // A binary with no editor beside it says so.
    const fs::path alone = dir / "sparkwell";
    fs::copy_file(SPARKWELL_BINARY, alone);
    EditRun missing = RunEditWith(alone, "--level-file '" + level.string() + "'");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot start the editor " + (dir / "sparkwell-edit").string()),
              std::string::npos)
        << missing.err;
    fs::remove_all(dir);
}
