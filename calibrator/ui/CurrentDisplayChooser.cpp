/*
 * Keeps a combo box on the session's current display until the user picks another row, by
 * comparing its row with the one last seen at each currentChanged.
 */
#include "calibrator/ui/CurrentDisplayChooser.h"

#include "calibrator/state/DisplaySession.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <cstdint>
#include <memory>

namespace CurrentDisplayChooser {

namespace {

int64_t CurrentRow(const DisplaySession& session) {
    return session.List() ? session.List()->GetCurrentGammaIndex() : -1;
}

} // namespace

void Follow(QComboBox& chooser, const DisplaySession& session, std::function<void()> shown) {
    // The current display's row as the chooser last saw it.
    auto seen = std::make_shared<int64_t>(CurrentRow(session));
    QObject::connect(&session, &DisplaySession::currentChanged, &chooser, [&chooser, &session, seen, shown] {
        if (!session.List())
            return;
        // Compared before seen is updated: with seen 0 and the chooser on 1, a change to 1 leaves
        // it there, and the next change moves it.
        const bool followed = chooser.currentIndex() == *seen;
        *seen = CurrentRow(session);
        if (!followed)
            return;
        {
            const QSignalBlocker quiet(&chooser);
            chooser.setCurrentIndex(int(*seen));
        }
        shown();
    });
}

} // namespace CurrentDisplayChooser
