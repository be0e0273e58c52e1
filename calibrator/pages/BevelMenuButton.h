#pragma once

#include <QString>
#include <QStringList>
#include <QToolButton>

#include <cstdint>

class QMenu;

// A bevel button that drops down a menu of rows. The row chosen last (by the user or by code) is the button's menu
// value; choosing a row raises RowChosen. The button shows no caption of its own unless the owner sets one. Rows and
// caption show their text as given: an "&" (a profile named "Expert24&") is a character, never a shortcut mark.
class BevelMenuButton : public QToolButton {
    Q_OBJECT
public:
    explicit BevelMenuButton(QWidget* parent = nullptr);

    void DeleteAllRows();
    void AddRow(const QString& text);
    int64_t RowCount() const;
    QString RowText(int64_t index) const;
    // The caption, shown as given.
    void SetCaption(const QString& text);
    QString Caption() const { return mCaption; }
    // -1 while no row is chosen.
    int64_t MenuValue() const { return mValue; }
    // Selects a row without raising RowChosen; an index outside the rows clears the value.
    void SetMenuValue(int64_t index);

signals:
    void RowChosen(qint64 index);

private:
    QMenu* mMenu = nullptr;
    QStringList mRows;
    QString mCaption;
    int64_t mValue = -1;
};
