#include "platform/StartProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>

namespace qx {
namespace {

// Swallows user input while installed, so clicks and keys made during the
// wait are dropped instead of running once the wait is over. Timer ticks are
// held back too: the window only repaints while it waits, nothing of the
// program (a version check, say) runs; a held timer fires after the wait.
class Wait_Blocker final : public QObject {
public:
    Wait_Blocker() { QCoreApplication::instance()->installEventFilter(this); }
    ~Wait_Blocker() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::Close:
        case QEvent::Timer:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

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
    {
        Wait_Blocker blocker;
        while (process->state() != QProcess::NotRunning && clock.elapsed() < limitMs) {
            process->waitForFinished(10);
            QCoreApplication::processEvents();
        }
    }
    if (process->state() == QProcess::NotRunning) {
        delete process;
        return;
    }
    // Deleting a running QProcess kills it: let it go on and clean up later.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
}

} // namespace qx
