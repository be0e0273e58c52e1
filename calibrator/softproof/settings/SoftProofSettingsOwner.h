#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace softproof {

// What the soft-proof settings dialog reads of the soft-proof window when it opens and changes in it at OK. The
// window implements it.
class SoftProofSettingsOwner {
public:
    virtual ~SoftProofSettingsOwner() = default;

    // Adding a folder also adds the images of its subfolders.
    virtual bool IncludeSubfolders() const = 0;
    virtual void SetIncludeSubfolders(bool include) = 0;
    // The default content location as an absolute path; empty for none.
    virtual QString DefaultContentPath() const = 0;
    virtual void SetDefaultContentPath(const QString& path) = 0;
    // The colour the proofing transform paints over colours out of the device's gamut.
    virtual QColor GamutWarningColor() const = 0;
    virtual void SetGamutWarningColor(const QColor& colour) = 0;
    // Marks the proofing transform for rebuilding (it carries the gamut-warning colour) and redraws the preview.
    virtual void DoUpdateSoftProofAndPreview() = 0;
    // The rows of the window's working-space popup, and its selected row (-1 for none).
    virtual QStringList WorkingSpaceRows() const = 0;
    virtual int SelectedWorkingSpaceRow() const = 0;
    // Selects that row of the popup as a user would, so the popup's change handler makes it the working space.
    virtual void SelectWorkingSpaceRow(int row) = 0;
    // Saves the current view (zoom and pan) to the view-crop file.
    virtual void DoSaveImageCrop() = 0;
    // Reads the selected image again; restoreCrop restores the saved view and deletes the file.
    virtual void RefreshUIFromSelection(bool restoreCrop) = 0;
};

} // namespace softproof
