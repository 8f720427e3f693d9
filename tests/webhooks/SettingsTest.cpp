/*
 * Checks how connection settings are built from a configuration file, both with usable values and
 * with values that must fall back to defaults. Each test sets up its ConfigFile before calling
 * fromConfiguration, because the call reads what is configured at that moment.
 */
#include "tests/support/ConfigFile.h"
#include "webhooks/Conexao.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using orbelan::testing::ConfigFile;
using orbelan::webhooks::ConexaoSettings;
using namespace std::chrono_literals;

TEST(ConexaoSettings, ReadsTheLibraryConfigurationFile)
{
    ConfigFile file("[webhooks]\nconnect_timeout=2.5\ntimeout=45\nca_file=/etc/orbelan/ca.pem\n"
                    "[database]\nrole_password=papel\n");
    // Clears a value inherited from the environment, so the expected password comes from the file.
    unsetenv("ORBELAN_ROLE_PASSWORD");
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
