/*
 * Lays out a success panel at fixed positions and fills its path text on request. The constructor
 * places the heading, the check mark and an empty path label. OnSetActive then asks the supplied
 * function for the path, cuts it with SplitPath, puts the parts into the translated sentence with
 * SavedToSentence and shows the result below the in-use sentence. It has to be called again when
 * the path changes, since nothing here watches it.
 */
#include "common/controls/ProfileCreatedControl.h"

#include "common/controls/ControlPictures.h"
#include "platform/l10n/Localization.h"

#include <QLabel>

namespace {
QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, int width, int height, int fontSize) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(left, top, width, height);
    label->setWordWrap(true);
    // Plain text keeps a file name that contains markup characters from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0xFF));
    label->setPalette(palette);
    QFont font = label->font();
    font.setPointSize(fontSize);
    label->setFont(font);
    return label;
}
} // namespace

ProfileCreatedControl::ProfileCreatedControl(Texts texts, ProfilePath profilePath, QWidget* parent)
    : QWidget(parent), mTexts(std::move(texts)), mProfilePath(std::move(profilePath)) {
    resize(800, 150);
    setFocusPolicy(Qt::NoFocus);
    m_Instructions2 = MakeLabel(this, "m_Instructions2", 132, 14, 650, 36, 16);
    m_Instructions2->setText(mTexts.congratulations);
    CheckMarkCanvas = new QLabel(this);
    CheckMarkCanvas->setObjectName(QStringLiteral("CheckMarkCanvas"));
    CheckMarkCanvas->setGeometry(20, 2, 96, 94);
    CheckMarkCanvas->setFocusPolicy(Qt::NoFocus);
    CheckMarkCanvas->setPixmap(QPixmap::fromImage(ControlPictures::Load(QStringLiteral("Checkmark"))));
    m_Path = MakeLabel(this, "m_Path", 132, 53, 650, 77, 14);
}

void ProfileCreatedControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again each time the panel reappears; the flag lets Event_Open run for the
    // first one only.
    if (!mOpened) {
        mOpened = true;
        Event_Open();
    }
}

QString ProfileCreatedControl::kPathDelimiter(const QString& language) {
    return l10n::Lookup(QStringLiteral("ProfileCreatedControl.kPathDelimiter"), QStringLiteral("/"), language);
}

void ProfileCreatedControl::SplitPath(const QString& path, QString& fileName, QString& folder) {
    const QString delimiter = kPathDelimiter();
    // An empty delimiter would match at the end of any path, so it is treated as not found and the
    // whole path becomes the file name.
    const qsizetype last = delimiter.isEmpty() ? -1 : path.lastIndexOf(delimiter);
    if (last < 0) {
        fileName = path;
        folder.clear();
        return;
    }
    // "/p/a.icc" gives "a.icc" and "/p"; a path that ends in the delimiter gives an empty file
    // name.
    fileName = path.mid(last + delimiter.size());
    folder = path.left(last);
}

void ProfileCreatedControl::OnSetActive() {
    // Calling an empty std::function throws, so a missing provider counts as an empty path.
    const QString path = mProfilePath ? mProfilePath() : QString();
    QString fileName, folder;
    SplitPath(path, fileName, folder);
    m_Path->setText(mTexts.inUse + QLatin1Char('\n') + SavedToSentence(mTexts.fullPath, fileName, folder));
}

QString ProfileCreatedControl::SavedToSentence(const QString& fullPath, const QString& fileName,
                                               const QString& folder) {
    // Both placeholders are taken from the sentence itself, so a "#2" inside the file name stays as it is.
    QString sentence = fullPath;
    // A placeholder that a translation leaves out has position -1 and is skipped by put.
    const qsizetype one = sentence.indexOf(QLatin1String("#1"));
    const qsizetype two = sentence.indexOf(QLatin1String("#2"));
    // The later placeholder first, so that the earlier one's position still holds.
    const auto put = [&sentence](qsizetype at, const QString& text) {
        if (at >= 0)
            sentence.replace(at, 2, text);
    };
    // In "Your profile (#1) has been saved to #2" the placeholders are at 14 and 36. Replacing 36
    // first leaves 14 valid; the other way round, a file name of any length but two would shift
    // the 36. The first branch serves translations that name the folder first.
    if (one > two) {
        put(one, fileName);
        put(two, folder);
    } else {
        put(two, folder);
        put(one, fileName);
    }
    return sentence;
}
