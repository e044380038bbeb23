#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The plug-in reads the user's folders when it starts: the test process gets
// a throw-away HOME, TMPDIR and machine-wide data root (holding the factory
// library), removed at the end.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    std::string pattern = (std::filesystem::temp_directory_path() / "mirelund-lv2-test-XXXXXX").string();
    if (::mkdtemp (pattern.data()) == nullptr)
        return 1;
    const std::filesystem::path root (pattern);
    std::filesystem::create_directories (root / "home");
    std::filesystem::create_directories (root / "tmp");
    ::setenv ("HOME", (root / "home").c_str(), 1);
    ::unsetenv ("XDG_CONFIG_HOME");
    ::setenv ("TMPDIR", (root / "tmp").c_str(), 1);
    ::setenv ("MIRELUND_DATA_ROOT", (root / "machine").c_str(), 1);

    // The factory library, where an installation puts it: the bundle's
    // presets load their values from it.
    const auto factoryFolder = root / "machine" / "T7R Group" / "Mirelund" / "Presets";
    std::filesystem::create_directories (factoryFolder);
    std::filesystem::copy_file (MIRELUND_FACTORY_PACKAGE, factoryFolder / "Presets.t7rpkg");
#ifdef MIRELUND_SKIN_PACKAGES_DIR
    // The skins too, for the tests that open the editor.
    std::filesystem::copy (MIRELUND_SKIN_PACKAGES_DIR, root / "machine" / "T7R Group" / "Mirelund" / "Skins",
                           std::filesystem::copy_options::recursive);
#endif

    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all (root, ignored);
    return result;
}
