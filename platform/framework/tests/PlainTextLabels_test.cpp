#include "platform/framework/PlainTextLabels.h"

#include "platform/testsupport/FifoWatch.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A label whose text names a FIFO in markup is shown as that text: nothing is opened, so the window lays out and
// draws at once. A label made rich on purpose stays rich.
TEST(PlainTextLabels, MarkupInALabelIsShownAsTextAndOpensNothing) {
    framework::InstallPlainTextLabels(*qApp);
    framework::InstallPlainTextLabels(*qApp);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    testsupport::FifoWatch fifo(folder.filePath(QStringLiteral("fifo")));
    ASSERT_TRUE(fifo.IsValid());

    const QString markup = QStringLiteral("<b>Desk</b><img src=\"file://%1\">").arg(folder.filePath("fifo"));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLabel(markup); // text set before the label is shown
    auto* after = new QLabel;
    auto* ours = new QLabel;
    ours->setTextFormat(Qt::RichText);
    for (QLabel* label : {before, after, ours})
        layout->addWidget(label);
    window.show();
    after->setText(markup); // and after
    ours->setText(QStringLiteral("<b>ours</b>"));
    window.grab();
    QApplication::processEvents();

    EXPECT_FALSE(fifo.Opened()) << "the FIFO was opened";
    for (QLabel* label : {before, after}) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), markup);
    }
    EXPECT_EQ(ours->textFormat(), Qt::RichText);
    EXPECT_EQ(QApplication::instance()->findChildren<QObject*>(QStringLiteral("framework.PlainTextLabels")).size(), 1);
}

} // namespace
