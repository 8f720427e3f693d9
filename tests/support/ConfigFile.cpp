/*
 * Writes the configuration text into a fresh temporary folder and names it in the process-wide
 * ORBELAN_CONFIG, so a second live object would take over the variable from the first.
 */
#include "tests/support/ConfigFile.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace orbelan::testing {

ConfigFile::ConfigFile(const std::string& text)
{
    char pattern[] = "/tmp/orbelan-config-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("configuration file: no temporary folder");
    folder_ = pattern;
    path_ = (folder_ / "orbelan.ini").string();
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the permissions change.
    std::ofstream(path_) << text;
    setPermissions(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    setenv("ORBELAN_CONFIG", path_.c_str(), 1);
}

ConfigFile::~ConfigFile()
{
    unsetenv("ORBELAN_CONFIG");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void ConfigFile::setPermissions(std::filesystem::perms permissions) const
{
    std::filesystem::permissions(path_, permissions);
}

} // namespace orbelan::testing
