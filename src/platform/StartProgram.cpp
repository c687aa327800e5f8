#include "platform/StartProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

namespace qx {

void Start_Program(const QString &program, const QStringList &parameters, bool hidden, int limitMs)
{
    Q_UNUSED(hidden); // window show states do not exist for processes here
    auto *process = new QProcess;
    process->start(program, parameters);
    if (!process->waitForStarted()) {
        delete process;
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (process->state() != QProcess::NotRunning && clock.elapsed() < limitMs) {
        process->waitForFinished(10);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (process->state() == QProcess::NotRunning) {
        delete process;
        return;
    }
    // Deleting a running QProcess kills it: let it go on and clean up later.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
}

} // namespace qx
