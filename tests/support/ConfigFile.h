#pragma once

#include <filesystem>
#include <string>

namespace orbelan::testing {

// The library's configuration file of a test: `text` written into a folder
// of its own, readable and writable by its owner only (as a file that holds
// the role password must be), and named by ORBELAN_CONFIG until the object
// goes away.
class ConfigFile {
public:
    explicit ConfigFile(const std::string& text);
    ~ConfigFile();
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    const std::string& path() const { return path_; }
    void setPermissions(std::filesystem::perms permissions) const;

private:
    std::filesystem::path folder_;
    std::string path_;
};

} // namespace orbelan::testing
