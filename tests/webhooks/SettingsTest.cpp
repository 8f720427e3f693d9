#include "webhooks/Conexao.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using orbelan::webhooks::ConexaoSettings;
using namespace std::chrono_literals;

struct ConfigFile {
    QTemporaryDir dir;
    std::string path = dir.filePath("orbelan.ini").toStdString();

    explicit ConfigFile(const std::string& text)
    {
        std::ofstream(path) << text;
        setenv("ORBELAN_CONFIG", path.c_str(), 1);
        unsetenv("ORBELAN_ROLE_PASSWORD");
    }
    ~ConfigFile() { unsetenv("ORBELAN_CONFIG"); }
};

TEST(ConexaoSettings, ReadsTheLibraryConfigurationFile)
{
    ConfigFile file("[webhooks]\nconnect_timeout=2.5\ntimeout=45\nca_file=/etc/orbelan/ca.pem\n"
                    "[database]\nrole_password=papel\n");
    const ConexaoSettings settings = ConexaoSettings::fromConfiguration();
    EXPECT_EQ(settings.http.connectTimeout, 2500ms);
    EXPECT_EQ(settings.http.requestTimeout, 45s);
    EXPECT_EQ(settings.http.caFile, "/etc/orbelan/ca.pem");
    EXPECT_EQ(settings.rolePassword, "papel");
}

TEST(ConexaoSettings, MissingOrInvalidValuesKeepTheDefaults)
{
    ConfigFile file("[webhooks]\nconnect_timeout=soon\ntimeout=-1\n");
    const ConexaoSettings settings = ConexaoSettings::fromConfiguration();
    EXPECT_EQ(settings.http.connectTimeout, 10s);
    EXPECT_EQ(settings.http.requestTimeout, 30s);
    EXPECT_EQ(settings.http.caFile, "");
}

} // namespace
