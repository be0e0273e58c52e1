#pragma once

#include <QString>

// Soft-proof window and settings texts, image-reader alerts, soft-proof start and choice pages, profile and
// sample-profile installation, the room-light switching, what's-new and profile-management notices, and the question
// at quit while a calibration's profile is not saved.
// Each function returns the text of the key "BrindleStrings.<name>" in the given language (empty = the
// current user-interface language), or its English default when there is no translation.
namespace BrindleStrings {

QString kAddFiles(const QString& language = {});
QString kAddFolder(const QString& language = {});
QString kAddImages(const QString& language = {});
QString kAddImagesFromFolder(const QString& language = {});
QString kAllProfiles(const QString& language = {});
QString kAny(const QString& language = {});
QString kAPFile(const QString& language = {});
QString kAPFolder(const QString& language = {});
QString kBlackPointCompensation(const QString& language = {});
QString kBrindleClear(const QString& language = {});
QString kBrindleClose(const QString& language = {});
QString kCalibrateMyMonitors(const QString& language = {});
QString kCalibrateMyMonitors1(const QString& language = {});
QString kCalibrateOrSoftProofTitle(const QString& language = {});
QString kChoose(const QString& language = {});
QString kClickForRoomLightSwitching(const QString& language = {});
QString kCorvaneOnly(const QString& language = {});
QString kCreator(const QString& language = {});
QString kDefaultContentFolderOrFile(const QString& language = {});
QString kDeviceToSimulate(const QString& language = {});
QString kDisplayProfilesOnly(const QString& language = {});
QString kDomain(const QString& language = {});
QString kDomainLocal(const QString& language = {});
QString kDomainsAll(const QString& language = {});
QString kDomainSystem(const QString& language = {});
QString kDomainUser(const QString& language = {});
QString kDSAInstallSampleProfiles(const QString& language = {});
QString kDSARoomLightSwitching(const QString& language = {});
QString kDSARoomLightSwitchingQuell(const QString& language = {});
QString kErrAllocatingTIFF(const QString& language = {});
QString kErrCantFindProfile(const QString& language = {});
QString kErrCantOpenProfile(const QString& language = {});
QString kErrNoDefaultSoftProofContent(const QString& language = {});
QString kErrNoRGBWorkingSpace(const QString& language = {});
QString kErrOpeningJPEG(const QString& language = {});
QString kErrOpeningPNG(const QString& language = {});
QString kErrReadingTIFFBands(const QString& language = {});
QString kErrTIFFBitDepth(const QString& language = {});
QString kErrUnableToOpen(const QString& language = {});
QString kErrUnknownImageType(const QString& language = {});
QString kExtraWhatsNewNothingToShow(const QString& language = {});
QString kFull(const QString& language = {});
QString kGamutWarning(const QString& language = {});
QString kGamutWarningColor(const QString& language = {});
QString kHomePrinterHeader(const QString& language = {});
QString kHomePrinterSubtext1(const QString& language = {});
QString kHomePrinterSubtext2(const QString& language = {});
QString kImage(const QString& language = {});
QString kImages(const QString& language = {});
QString kIncludeSubfolders(const QString& language = {});
QString kIncludeSubfoldersHelpTag(const QString& language = {});
QString kInstalled1Profile(const QString& language = {});
QString kInstalledNofMProfiles(const QString& language = {});
QString kInstalledNProfiles(const QString& language = {});
QString kInstallProfiles(const QString& language = {});
QString kLearnMore(const QString& language = {});
QString kLoading(const QString& language = {});
QString kLocation(const QString& language = {});
QString kName(const QString& language = {});
QString kNonCorvaneOnly(const QString& language = {});
QString kNone(const QString& language = {});
QString kNoProfiles(const QString& language = {});
QString kOriginalFullScreenText(const QString& language = {});
QString kPixels(const QString& language = {});
QString kPresets(const QString& language = {});
QString kPreview(const QString& language = {});
QString kPrinterProfilesOnly(const QString& language = {});
QString kPrinterSoftProofingAndMobileTabletSimulation(const QString& language = {});
QString kPrinterSoftProofingAndMobileTabletSimulation1(const QString& language = {});
QString kProfileManagementOpen(const QString& language = {});
QString kProfiles(const QString& language = {});
// The question at quit while the profile of a finished calibration is not saved, and its three answers.
QString kQuitUnsavedProfile(const QString& language = {});
QString kQuitUnsavedProfileDiscard(const QString& language = {});
QString kQuitUnsavedProfileGoBack(const QString& language = {});
QString kQuitUnsavedProfileSave(const QString& language = {});
QString kResetToDefault(const QString& language = {});
QString kRetailPrinterHeader(const QString& language = {});
QString kRetailPrinterSubtext1(const QString& language = {});
QString kRGBWorkingSpace(const QString& language = {});
QString kSampleProfilesInstallationComplete(const QString& language = {});
QString kScaling(const QString& language = {});
QString kSelectAColor(const QString& language = {});
QString kSelectAFolderToAdd(const QString& language = {});
QString kSelectFolderOrImageFileForDefaultContent(const QString& language = {});
QString kSelectFoldersOrImageFiles(const QString& language = {});
QString kSelectImageFile(const QString& language = {});
QString kSelectImageFileForDefaultContent(const QString& language = {});
QString kSelectImageFiles(const QString& language = {});
QString kSelectProfilesToInstall(const QString& language = {});
QString kSetFile(const QString& language = {});
QString kSetFolderOrFile(const QString& language = {});
QString kShow(const QString& language = {});
QString kSimulateBlackInk(const QString& language = {});
QString kSimulatePaperColor(const QString& language = {});
QString kSoftProofFullScreenText(const QString& language = {});
QString kSoftproofInstructions(const QString& language = {});
QString kSoftProofPrompt(const QString& language = {});
QString kSoftProofStartPageHeader(const QString& language = {});
QString kSoftProofTitle(const QString& language = {});
QString kTabletProfilesOnly(const QString& language = {});
QString kTabletSimulationHeader(const QString& language = {});
QString kTabletSimulationSubtext(const QString& language = {});
QString kToolTipAddFiles(const QString& language = {});
QString kToolTipAddFolder(const QString& language = {});
QString kToolTipAddImages(const QString& language = {});
QString kToolTipAdvancedSettings(const QString& language = {});
QString kToolTipBlackPointCompensation(const QString& language = {});
QString kToolTipClear(const QString& language = {});
QString kToolTipFullScreen(const QString& language = {});
QString kToolTipGamutWarning(const QString& language = {});
QString kToolTipHand(const QString& language = {});
QString kToolTipMagnifier(const QString& language = {});
QString kToolTipPresets(const QString& language = {});
QString kToolTipPreview(const QString& language = {});
QString kToolTipProfiles(const QString& language = {});
QString kToolTipRenderingIntent(const QString& language = {});
QString kToolTipResetScaling(const QString& language = {});
QString kToolTipScaling(const QString& language = {});
QString kToolTipShow(const QString& language = {});
QString kUnableToInstallAnyProfiles(const QString& language = {});
QString kWarningFormatNotSupported(const QString& language = {});
// Why an image of the skipped-images message was skipped when a link under its name leads to no file.
QString kWarningLinkLeadsNowhere(const QString& language = {});
// The report of added folders that held nothing to list and nothing refused; "#" is their count.
QString kWarningNFoldersEmpty(const QString& language = {});
QString kWarningNImagesSkipped(const QString& language = {});
// Why an image of the skipped-images message was skipped when it is a TIFF of which a strip or tile was never written
// (its place or length in the file left 0).
QString kWarningNotAllWritten(const QString& language = {});
// Why an image of the skipped-images message was skipped when its file may not be read.
QString kWarningNotReadable(const QString& language = {});
// The report of one added folder that held nothing to list and nothing refused.
QString kWarningOneFolderEmpty(const QString& language = {});
QString kWarningOneImageSkipped(const QString& language = {});
// Why an image of the skipped-images message was skipped when it is not a file that can be read.
QString kWarningNotARegularFile(const QString& language = {});
QString kWhatsNew(const QString& language = {});
QString kWhatsNewExpired(const QString& language = {});
QString kWhatsNewTitlePrompt(const QString& language = {});

} // namespace BrindleStrings
