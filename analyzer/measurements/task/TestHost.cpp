/*
 * Gives the pure virtual FailRun a body for overrides to call by qualified name.
 */
#include "analyzer/measurements/task/TestHost.h"

#include "platform/framework/MessageBox.h"

void TestHost::FailRun(const QString& message) {
    AbandonRun();
    framework::ShowMessageBox(message, framework::MessageIcon::Error);
}
