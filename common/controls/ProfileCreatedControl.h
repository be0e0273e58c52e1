#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

// The success panel shown once a new display profile has been saved: a check mark, "Congratulations", and two
// sentences saying that the system uses the new profile and under which file name and in which folder it was
// saved. OnSetActive reads the current display's profile path and fills in the text.
class ProfileCreatedControl : public QWidget {
    Q_OBJECT
public:
    // The program's texts: the heading, the saved-to sentence ("#1" the file name, "#2" the folder) and the
    // in-use sentence.
    struct Texts {
        QString congratulations;
        QString fullPath;
        QString inUse;
    };
    // The path of the profile assigned to the current display.
    using ProfilePath = std::function<QString()>;

    ProfileCreatedControl(Texts texts, ProfilePath profilePath, QWidget* parent = nullptr);

    // The separator between the folders and the file name of a profile path; English default "/".
    static QString kPathDelimiter(const QString& language = {});
    // The file name and the folder of a path: the text after and before the last delimiter. A path without a
    // delimiter is all file name, with an empty folder.
    static void SplitPath(const QString& path, QString& fileName, QString& folder);

    // The saved-to sentence with "#1" as the file name and "#2" as the folder, both placeholders found in the
    // sentence itself (a "#2" in the file name stays as it is).
    static QString SavedToSentence(const QString& fullPath, const QString& fileName, const QString& folder);

    void OnSetActive();

    QLabel* m_Instructions2 = nullptr;
    QLabel* CheckMarkCanvas = nullptr;
    QLabel* m_Path = nullptr;

protected:
    virtual void Event_Open() {}
    void showEvent(QShowEvent* event) override;

private:
    Texts mTexts;
    ProfilePath mProfilePath;
    bool mOpened = false;
};
