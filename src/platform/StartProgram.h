#pragma once
#include <QString>
#include <QStringList>

namespace qx {

inline constexpr int Start_Program_Limit_Ms = 150000;

// Starts a program and waits until it ends or limitMs pass; a program still
// running at the limit is left running. The window stays painted meanwhile
// but takes no user input. Reports nothing, as the callers need nothing.
void Start_Program(const QString &program, const QStringList &parameters, bool hidden,
                   int limitMs = Start_Program_Limit_Ms);

} // namespace qx
