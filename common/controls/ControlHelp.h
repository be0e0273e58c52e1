#pragma once

#include <QString>

#include <functional>

class QWidget;

// The context help of the help controls: when the pointer enters one, the program shows the help written for
// that control on the page now shown. The program installs the handler that knows the current page and the help
// viewer; without one nothing is shown.
namespace ControlHelp {

// control and the extended ("_Ampla") variant; the handler forms the help name with HelpName.
using Handler = std::function<void(QWidget* control, bool extended)>;
Handler SetHandler(Handler handler);
void DisplayControlHelp(QWidget* control, bool extended);

// Whether the wizard runs the display-matching track; false until the program installs its query.
using ConsonaQuery = std::function<bool()>;
ConsonaQuery SetIsConsona(ConsonaQuery query);
bool IsConsona();

// The control's help name: its name, its index in its control array (the dynamic property "controlIndex") in
// decimal digits when it has one, and "_Ampla" for the extended variant.
QString HelpName(const QWidget* control, bool extended);

} // namespace ControlHelp
