#pragma once

#include <QIcon>

#include <functional>

namespace framework {

// An icon whose pictures are looked up only when it is first drawn, measured or asked whether it is null: making
// some icons reads picture files, and the first picture read loads the toolkit's picture readers. Until then the
// icon is only the way to make it; afterwards every copy of it is the icon made, once.
QIcon DeferredIcon(std::function<QIcon()> make);

} // namespace framework
