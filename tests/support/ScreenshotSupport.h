#pragma once
// What the screenshot and demo-data tests share: the text of a file of the
// source tree (their targets define ORBELAN_SOURCE_DIR), a window saved as
// a picture into ORBELAN_SCREENSHOT_DIR, and the screenshot tests' fixture.
#include "platform/db/Database.h"
#include "platform/ui/Language.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include <libpq-fe.h>

namespace orbelan::testing {

inline std::string sourceFileText(const char* path)
{
    QFile file(QStringLiteral(ORBELAN_SOURCE_DIR "/") + QString::fromUtf8(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

inline void saveScreenshot(QWidget& window, const QString& name)
{
    QApplication::processEvents();
    const QString path = QDir(qEnvironmentVariable("ORBELAN_SCREENSHOT_DIR")).filePath(name);
    ASSERT_TRUE(window.grab().save(path)) << path.toStdString();
}

// The application (made once for the test program), and the demo files
// loaded in order into a test database of their own, attached as Data_Base
// through a connection of the demo user, as the demo runs.
class DemoDatabase {
public:
    explicit DemoDatabase(std::initializer_list<const char*> demoFiles)
    {
        static int argc = 1;
        static char name[] = "demo";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        ui::languageDispatcher().setActiveLanguage(ui::Language::Portuguese);
        for (const char* file : demoFiles)
            server.exec(sourceFileText(file));
        connection_ = server.connect("ORBUSER");
        database.attach(connection_);
    }
    ~DemoDatabase()
    {
        database.close();
        PQfinish(connection_);
    }
    DemoDatabase(const DemoDatabase&) = delete;
    DemoDatabase& operator=(const DemoDatabase&) = delete;

    TestDatabase server;
    db::Database database{"Data_Base"};

private:
    PGconn* connection_ = nullptr;
};

// A screenshot test's world: the application, a test database with the demo
// files it loads, and Data_Base attached to it as the host does. Skipped
// unless ORBELAN_SCREENSHOT_DIR names a folder (scripts/screenshot.sh runs
// the tests under Xvfb). A test's own windows are members of the derived
// fixture, gone before the database closes.
class ScreenshotTest : public ::testing::Test {
protected:
    ~ScreenshotTest() override
    {
        database_.reset();
        if (connection_)
            PQfinish(connection_);
    }

    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("ORBELAN_SCREENSHOT_DIR"))
            GTEST_SKIP() << "ORBELAN_SCREENSHOT_DIR not set";
        application_ = std::make_unique<QApplication>(argc_, argv_);
        // The session's language, as DBSync selects it.
        ui::languageDispatcher().setActiveLanguage(ui::Language::Portuguese);
        server_ = std::make_unique<TestDatabase>();
    }

    // Loads the demo files in order and attaches Data_Base.
    db::Database& openDemo(std::initializer_list<const char*> demoFiles)
    {
        for (const char* file : demoFiles)
            server_->exec(sourceFileText(file));
        connection_ = server_->connect();
        database_ = std::make_unique<db::Database>("Data_Base");
        database_->attach(connection_);
        return *database_;
    }
    TestDatabase& server() { return *server_; }

private:
    int argc_ = 1;
    char name_[8] = "capture";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<TestDatabase> server_;
    PGconn* connection_ = nullptr;
    std::unique_ptr<db::Database> database_;
};

} // namespace orbelan::testing
