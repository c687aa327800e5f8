#pragma once
#include <QApplication>
#include <QString>

namespace qx {
// Creates the windows in their fixed order and runs the message loop.
int Run_Program(QApplication &app, const QString &programFolder);
} // namespace qx
