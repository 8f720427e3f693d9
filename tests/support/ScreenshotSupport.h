#pragma once
// What the screenshot and demo-data tests share: the text of a file of the
// source tree (their targets define ORBELAN_SOURCE_DIR) and a window saved as
// a picture into ORBELAN_SCREENSHOT_DIR.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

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

} // namespace orbelan::testing
