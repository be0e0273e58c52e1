#include "calibrator/texts/BrindleStrings.h"

#include "platform/l10n/Localization.h"

namespace BrindleStrings {

QString kAddFiles(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kAddFiles"), QStringLiteral(u"Add Files..."), language);
}

QString kAddFolder(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kAddFolder"), QStringLiteral(u"Add Folder..."), language);
}

QString kAddImages(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kAddImages"), QStringLiteral(u"Add Images..."), language);
}

QString kAddImagesFromFolder(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kAddImagesFromFolder"),
                        QStringLiteral(u"Add Images From Folder..."), language);
}

QString kAllProfiles(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kAllProfiles"), QStringLiteral(u"All Profiles"), language);
}

QString kAny(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kAny"), QStringLiteral(u"Any"), language);
}

QString kAPFile(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kAPFile"), QStringLiteral(u"file"), language);
}

QString kAPFolder(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kAPFolder"), QStringLiteral(u"folder"), language);
}

QString kBlackPointCompensation(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kBlackPointCompensation"),
                        QStringLiteral(u"Black Point Compensation"), language);
}

QString kBrindleClear(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kBrindleClear"), QStringLiteral(u"Clear"), language);
}

QString kBrindleClose(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kBrindleClose"), QStringLiteral(u"Close"), language);
}

QString kCalibrateMyMonitors(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kCalibrateMyMonitors"),
                        QStringLiteral(u"Calibrate My Display(s)"), language);
}

QString kCalibrateMyMonitors1(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kCalibrateMyMonitors1"),
                        QStringLiteral(u"Continue with display calibration"), language);
}

QString kCalibrateOrSoftProofTitle(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kCalibrateOrSoftProofTitle"),
                        QStringLiteral(u"Calibrate Your Display(s) or SoftProof Your Devices"), language);
}

QString kChoose(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kChoose"), QStringLiteral(u"Choose..."), language);
}

QString kClickForRoomLightSwitching(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kClickForRoomLightSwitching"),
                        QStringLiteral(u"Click for Room Light Switching"), language);
}

QString kCorvaneOnly(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kCorvaneOnly"), QStringLiteral(u"Corvane Only"), language);
}

QString kCreator(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kCreator"), QStringLiteral(u"Creator:"), language);
}

QString kDefaultContentFolderOrFile(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kDefaultContentFolderOrFile"),
        QStringLiteral(
            u"Each time you start SoftProof, this folder or file location is used to fill the file list.\r\r• Use "
            u"\"Set\" to choose a different (custom) folder or file of your own.\r• Use \"Reset to Default\" to "
            u"restore the default location.\r• Use \"Clear\" for SoftProof to start with an empty file list."),
        language);
}

QString kDeviceToSimulate(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kDeviceToSimulate"), QStringLiteral(u"Device to Simulate:"),
                        language);
}

QString kDisplayProfilesOnly(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kDisplayProfilesOnly"), QStringLiteral(u"Display Only"),
                        language);
}

QString kDomain(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kDomain"), QStringLiteral(u"Domain:"), language);
}

QString kDomainLocal(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kDomainLocal"), QStringLiteral(u"Local Domain"), language);
}

QString kDomainsAll(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kDomainsAll"), QStringLiteral(u"All Domains"), language);
}

QString kDomainSystem(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kDomainSystem"), QStringLiteral(u"System Domain"), language);
}

QString kDomainUser(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kDomainUser"), QStringLiteral(u"User Domain"), language);
}

QString kDSAInstallSampleProfiles(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kDSAInstallSampleProfiles"),
        QStringLiteral(
            u"There are #1 sample profiles, included with the #2 software, which aren't yet available on your "
            u"system.\r\rWould you like to install them, so that they'll be available for softproofing?"),
        language);
}

QString kDSARoomLightSwitching(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kDSARoomLightSwitching"),
        QStringLiteral(u"To use the new \"Room Light Switching\" feature:\r\r• Click the Advanced Settings button\r\r• "
                       u"On the Advanced Settings screen, set the \"Room Light\" popup to \"Room Light Switching - "
                       u"Automatic\".\r\rSee the Help for \"Room Light Switching\" for more information.\r"),
        language);
}

QString kDSARoomLightSwitchingQuell(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kDSARoomLightSwitchingQuell"),
        QStringLiteral(u"To use the new \"Room Light Switching\" feature:\n\n• Click the Change Settings button\n\n• "
                       u"Set the \"Room Light\" popup to \"Room Light Switching - Automatic\".\n\nSee the Help for "
                       u"\"Room Light Switching\" for more information.\n"),
        language);
}

QString kErrAllocatingTIFF(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kErrAllocatingTIFF"),
                        QStringLiteral(u"Error: allocating and opening a large TIFF."), language);
}

QString kErrCantFindProfile(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kErrCantFindProfile"),
                        QStringLiteral(u"Error: can't find the selected profile."), language);
}

QString kErrCantOpenProfile(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kErrCantOpenProfile"),
                        QStringLiteral(u"Error: can't open the selected profile."), language);
}

QString kErrNoDefaultSoftProofContent(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kErrNoDefaultSoftProofContent"),
                        QStringLiteral(u"Couldn't find any default image content to load for SoftProof. You can "
                                       u"configure this using Advanced Settings."),
                        language);
}

QString kErrNoRGBWorkingSpace(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kErrNoRGBWorkingSpace"),
                        QStringLiteral(u"Error: no RGB working spaces found."), language);
}

QString kErrOpeningJPEG(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kErrOpeningJPEG"),
                        QStringLiteral(u"Error: allocating and opening a JPEG."), language);
}

QString kErrOpeningPNG(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kErrOpeningPNG"),
                        QStringLiteral(u"Error: allocating and opening a PNG."), language);
}

QString kErrReadingTIFFBands(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kErrReadingTIFFBands"),
                        QStringLiteral(u"Error: reading a TIFF image in bands."), language);
}

QString kErrTIFFBitDepth(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kErrTIFFBitDepth"),
                        QStringLiteral(u"Error: unsupported bit depth."), language);
}

QString kErrUnableToOpen(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kErrUnableToOpen"),
                        QStringLiteral(u"Error: couldn't open the selected image."), language);
}

QString kErrUnknownImageType(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kErrUnknownImageType"),
                        QStringLiteral(u"Error: unknown image type."), language);
}

QString kExtraWhatsNewNothingToShow(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kExtraWhatsNewNothingToShow"),
                        QStringLiteral(u"There isn't any What's New information to show. Please try again, and make "
                                       u"sure that you're connected to the Internet."),
                        language);
}

QString kFull(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kFull"), QStringLiteral(u"Full"), language);
}

QString kGamutWarning(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kGamutWarning"), QStringLiteral(u"Gamut Warning"), language);
}

QString kGamutWarningColor(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kGamutWarningColor"), QStringLiteral(u"Gamut Warning Color:"),
                        language);
}

QString kHomePrinterHeader(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kHomePrinterHeader"),
                        QStringLiteral(u"If You Have a Home Printer"), language);
}

QString kHomePrinterSubtext1(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kHomePrinterSubtext1"),
                        QStringLiteral(u"Click the SoftProof button below to simulate printing, using profiles that "
                                       u"have already been installed on your computer."),
                        language);
}

QString kHomePrinterSubtext2(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kHomePrinterSubtext2"),
        QStringLiteral(u"You can also create your own custom printer profiles with Corvane VireoPRINT."), language);
}

QString kImage(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kImage"), QStringLiteral(u"Image"), language);
}

QString kImages(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kImages"), QStringLiteral(u"Images"), language);
}

QString kIncludeSubfolders(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kIncludeSubfolders"),
        QStringLiteral(u"Search subfolders for image files, and include them, when adding folders to the file list"),
        language);
}

QString kIncludeSubfoldersHelpTag(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kIncludeSubfoldersHelpTag"),
        QStringLiteral(u"When checked, all subfolders will be scanned and their contents will be added. When "
                       u"unchecked, only the contents of a top level folder will be added."),
        language);
}

QString kInstalled1Profile(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kInstalled1Profile"), QStringLiteral(u"Installed 1 profile."),
                        language);
}

QString kInstalledNofMProfiles(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kInstalledNofMProfiles"),
                        QStringLiteral(u"Installed # of @ profiles."), language);
}

QString kInstalledNProfiles(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kInstalledNProfiles"), QStringLiteral(u"Installed # profiles."),
                        language);
}

QString kInstallProfiles(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kInstallProfiles"), QStringLiteral(u"Install Profiles..."),
                        language);
}

QString kLearnMore(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kLearnMore"), QStringLiteral(u"Learn More"), language);
}

QString kLoading(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kLoading"), QStringLiteral(u"Loading: "), language);
}

QString kLocation(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kLocation"), QStringLiteral(u"Location (#):"), language);
}

QString kName(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kName"), QStringLiteral(u"Name:"), language);
}

QString kNonCorvaneOnly(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kNonCorvaneOnly"), QStringLiteral(u"Non-Corvane Only"),
                        language);
}

QString kNone(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kNone"), QStringLiteral(u"none"), language);
}

QString kNoProfiles(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kNoProfiles"), QStringLiteral(u"No Profiles"), language);
}

QString kOriginalFullScreenText(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kOriginalFullScreenText"),
                        QStringLiteral(u"Original\r<space bar> to view SoftProof"), language);
}

QString kPixels(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kPixels"), QStringLiteral(u"pixels"), language);
}

QString kPresets(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kPresets"), QStringLiteral(u"Presets:"), language);
}

QString kPreview(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kPreview"), QStringLiteral(u"Preview"), language);
}

QString kPrinterProfilesOnly(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kPrinterProfilesOnly"), QStringLiteral(u"Printer Only"),
                        language);
}

QString kPrinterSoftProofingAndMobileTabletSimulation(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kPrinterSoftProofingAndMobileTabletSimulation"),
                        QStringLiteral(u"Printer SoftProofing and Mobile/Tablet Simulation"), language);
}

QString kPrinterSoftProofingAndMobileTabletSimulation1(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kPrinterSoftProofingAndMobileTabletSimulation1"),
                        QStringLiteral(u"Preview how images will look on assorted printers and mobile devices."),
                        language);
}

QString kProfileManagementOpen(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kProfileManagementOpen"),
                        QStringLiteral(u"Please close VireoUtility's Profile Management window and try again."),
                        language);
}

QString kProfiles(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kProfiles"), QStringLiteral(u"profiles"), language);
}

QString kQuitUnsavedProfile(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kQuitUnsavedProfile"),
                        QStringLiteral(u"The profile of this calibration has not been saved. Do you want to save it "
                                       u"before you quit?"),
                        language);
}

QString kQuitUnsavedProfileDiscard(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kQuitUnsavedProfileDiscard"), QStringLiteral(u"Discard"),
                        language);
}

QString kQuitUnsavedProfileGoBack(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kQuitUnsavedProfileGoBack"), QStringLiteral(u"Go Back"),
                        language);
}

QString kQuitUnsavedProfileSave(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kQuitUnsavedProfileSave"), QStringLiteral(u"Save"), language);
}

QString kResetToDefault(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kResetToDefault"), QStringLiteral(u"Reset To Default"),
                        language);
}

QString kRetailPrinterHeader(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kRetailPrinterHeader"),
                        QStringLiteral(u"If You Use a Retail Printer"), language);
}

QString kRetailPrinterSubtext1(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kRetailPrinterSubtext1"),
        QStringLiteral(u"Retail and online printer providers use printer profiles to color correct their machine. You "
                       u"can search those providers' websites for ICC printer profiles to use for softproofing. After "
                       u"downloading, use the Install Profiles button below to copy them to the proper place. Then "
                       u"click the SoftProof button to simulate how your prints will look."),
        language);
}

QString kRGBWorkingSpace(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kRGBWorkingSpace"), QStringLiteral(u"RGB Working Space:"),
                        language);
}

QString kSampleProfilesInstallationComplete(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kSampleProfilesInstallationComplete"),
        QStringLiteral(u"# sample profiles were installed.\r\rThey will appear in the Softproof dialog's Device "
                       u"Simulation popup, and their names will start with \"Corvane\"."),
        language);
}

QString kScaling(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kScaling"), QStringLiteral(u"Scaling:"), language);
}

QString kSelectAColor(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kSelectAColor"), QStringLiteral(u"Select a Color:"), language);
}

QString kSelectAFolderToAdd(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kSelectAFolderToAdd"),
                        QStringLiteral(u"Select a folder to add its image files to the list:"), language);
}

QString kSelectFolderOrImageFileForDefaultContent(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kSelectFolderOrImageFileForDefaultContent"),
                        QStringLiteral(u"Select a folder or image file for default softproof content in the list:"),
                        language);
}

QString kSelectFoldersOrImageFiles(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kSelectFoldersOrImageFiles"),
                        QStringLiteral(u"Select folder(s) and/or image file(s) to add:"), language);
}

QString kSelectImageFile(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kSelectImageFile"), QStringLiteral(u"Select an image file:"),
                        language);
}

QString kSelectImageFileForDefaultContent(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kSelectImageFileForDefaultContent"),
                        QStringLiteral(u"Select an image file for default softproof content in the list:"), language);
}

QString kSelectImageFiles(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kSelectImageFiles"),
                        QStringLiteral(u"Select image file(s) to add:"), language);
}

QString kSelectProfilesToInstall(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kSelectProfilesToInstall"),
                        QStringLiteral(u"Select one or more profile(s) to install:"), language);
}

QString kSetFile(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kSetFile"), QStringLiteral(u"Set file..."), language);
}

QString kSetFolderOrFile(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kSetFolderOrFile"), QStringLiteral(u"Set folder or file..."),
                        language);
}

QString kShow(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kShow"), QStringLiteral(u"Show:"), language);
}

QString kSimulateBlackInk(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kSimulateBlackInk"), QStringLiteral(u"Simulate Black Ink"),
                        language);
}

QString kSimulatePaperColor(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kSimulatePaperColor"), QStringLiteral(u"Simulate Paper Color"),
                        language);
}

QString kSoftProofFullScreenText(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kSoftProofFullScreenText"),
                        QStringLiteral(u"SoftProof\r<space bar> to view Original"), language);
}

QString kSoftproofInstructions(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kSoftproofInstructions"),
                        QStringLiteral(u"SoftProof Instructions..."), language);
}

QString kSoftProofPrompt(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kSoftProofPrompt"),
        QStringLiteral(u"Use the softproofing controls to simulate how the current image would look on a selected "
                       u"device. Use the Magnifier and Hand tools to zoom and pan, and the Full Screen button to "
                       u"expand the preview to fill your entire screen. Add more images from files or folders with the "
                       u"buttons above the list, or with drag-and-drop. Advanced Settings controls the default content "
                       u"of the file list. See the Help for more information."),
        language);
}

QString kSoftProofStartPageHeader(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kSoftProofStartPageHeader"),
        QStringLiteral(u"Your on-screen images may look different when you print or view them on other devices. "
                       u"Softproofing lets you simulate and view these changes on your calibrated screen."),
        language);
}

QString kSoftProofTitle(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kSoftProofTitle"), QStringLiteral(u"SoftProof"), language);
}

QString kTabletProfilesOnly(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kTabletProfilesOnly"), QStringLiteral(u"Tablet Only"), language);
}

QString kTabletSimulationHeader(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kTabletSimulationHeader"),
                        QStringLiteral(u"To See Tablet Simulation"), language);
}

QString kTabletSimulationSubtext(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kTabletSimulationSubtext"),
                        QStringLiteral(u"Tablets have their own characteristics that can alter how images appear on "
                                       u"them, compared to your calibrated monitor. To simulate this, click the "
                                       u"SoftProof button and select a tablet profile from the list."),
                        language);
}

QString kToolTipAddFiles(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kToolTipAddFiles"),
                        QStringLiteral(u"Click to select one or more files to add them to the list."), language);
}

QString kToolTipAddFolder(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kToolTipAddFolder"),
        QStringLiteral(
            u"Click to select a folder and add its image files to the list. If the \"Search recursively\" box in "
            u"Advanced Settings is checked, all subfolders will also be searched, and their image files added."),
        language);
}

QString kToolTipAddImages(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kToolTipAddImages"),
        QStringLiteral(
            u"Click to add folder(s) and/or files(s) to the list. Hold down the Command key for multiple selection."),
        language);
}

QString kToolTipAdvancedSettings(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kToolTipAdvancedSettings"),
        QStringLiteral(u"Click to see and change Advanced Settings. (Currently, the \"default location\" used to fill "
                       u"the File List with content every time the SoftProof dialog is opened; and, the RGB Working "
                       u"Space used for color managing the images)"),
        language);
}

QString kToolTipBlackPointCompensation(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kToolTipBlackPointCompensation"),
                        QStringLiteral(u"For device simulation of printers only: corresponds to the same setting "
                                       u"typically found in color managed applications for printing."),
                        language);
}

QString kToolTipClear(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kToolTipClear"),
        QStringLiteral(
            u"Clears and empties the file list. (This is temporary, while SoftProof is still open. When Softproof is "
            u"closed and reopened, the file list will be refilled based on the default location in Advanced Settings)"),
        language);
}

QString kToolTipFullScreen(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kToolTipFullScreen"),
        QStringLiteral(u"Full Screen - click to expand the contents of the Preview area to your entire screen (the "
                       u"\"F\" key will also do this). Once there, press spacebar to toggle between the original and "
                       u"softproofed version of the image; any other key dismisses Full Screen mode."),
        language);
}

QString kToolTipGamutWarning(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kToolTipGamutWarning"),
        QStringLiteral(u"When checked: out-of-gamut colors (which can't be printed or displayed on the selection for "
                       u"Device Simulation without some alteration) are shown in solid gray."),
        language);
}

QString kToolTipHand(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kToolTipHand"),
                        QStringLiteral(u"Hand Tool - Click to select Hand mode, then use the Hand cursor inside the "
                                       u"preview area to drag and move the image."),
                        language);
}

QString kToolTipMagnifier(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kToolTipMagnifier"),
        QStringLiteral(
            u"Magnifier Tool - Click to select Magnifier mode, then use the Magnifier cursor inside the preview. While "
            u"the cursor shows \"+\", click to zoom in, or drag out a rectangle down and to the right to zoom in on "
            u"that area. While it shows \"-\" (hold down the Shift key), click to zoom out step by step. Press the "
            u"\"R\" key to reset the scaling and position to the best fit of the first opening."),
        language);
}

QString kToolTipPresets(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kToolTipPresets"),
        QStringLiteral(u"Presets popup - This lets you select specific zoom scaling. \"Full\" is the same as clicking "
                       u"the Reset button - a preview of the entire image, best-fit to the screen. 1:1, 2:1, 3:1, and "
                       u"4:1 will zoom in exactly for 100% through 400% scaling."),
        language);
}

QString kToolTipPreview(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kToolTipPreview"),
        QStringLiteral(u"When unchecked: Preview shows your image, properly color managed for your display. When "
                       u"checked, Preview shows how that image would look when printed; or viewed on a different "
                       u"display; or on a tablet, based on the selection in the Device Simulation popup."),
        language);
}

QString kToolTipProfiles(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kToolTipProfiles"),
        QStringLiteral(u"(#). This contains a list of profiles, aka devices to simulate, for any/all of printers, "
                       u"display, and tablets. Its contents are filtered by the selection in the \"Show\" popup. Check "
                       u"the Preview box, and other related controls, to softproof through the current selection."),
        language);
}

QString kToolTipRenderingIntent(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kToolTipRenderingIntent"),
        QStringLiteral(u"For device simulation of printers only: lets you choose which of the 4 \"rendering intents\" "
                       u"are used for softproofing. Switching between the four intents changes the colors, sometimes "
                       u"subtly and sometimes plainly. These intents are the same choices you get when you print from "
                       u"your color managed applications."),
        language);
}

QString kToolTipResetScaling(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kToolTipResetScaling"),
                        QStringLiteral(u"Click to reset all image cropping and scaling parameters, to return to the "
                                       u"default \"best fit\" view. You can also press the \"R\" key to do this."),
                        language);
}

QString kToolTipScaling(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kToolTipScaling"),
                        QStringLiteral(u"Shows the scaling of the preview, relative to the original size of the image. "
                                       u"Zoomed in will be >100%; zoomed out will be < 100%."),
                        language);
}

QString kToolTipShow(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kToolTipShow"),
                        QStringLiteral(u"Click to filter the type of profiles that will be shown in the Device "
                                       u"Simulation popup. \"All\" displays all profile types. \"Printer\", "
                                       u"\"Display\", and \"Tablet\"-only choices will show only those profile types."),
                        language);
}

QString kUnableToInstallAnyProfiles(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kUnableToInstallAnyProfiles"),
                        QStringLiteral(u"Unable to install any profiles."), language);
}

QString kWarningFormatNotSupported(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kWarningFormatNotSupported"),
                        QStringLiteral(u"# format is not supported."), language);
}

QString kWarningLinkLeadsNowhere(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kWarningLinkLeadsNowhere"),
                        QStringLiteral(u"A link that leads to no file, or a file that is gone, holds no picture."),
                        language);
}

QString kWarningNFoldersEmpty(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kWarningNFoldersEmpty"),
                        QStringLiteral(u"# folders held no pictures to add and were skipped."), language);
}

QString kWarningNImagesSkipped(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kWarningNImagesSkipped"),
                        QStringLiteral(u"# images could not be added to the list and were skipped."), language);
}

QString kWarningNotAllWritten(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings.kWarningNotAllWritten"),
        QStringLiteral(u"A TIFF file whose picture data was not all written (a save cut short) holds no "
                       u"picture."),
        language);
}

QString kWarningNotARegularFile(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kWarningNotARegularFile"),
                        QStringLiteral(u"A pipe or a device under a picture's name is not a picture file."), language);
}

QString kWarningNotReadable(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kWarningNotReadable"),
                        QStringLiteral(u"A file whose permissions forbid reading it cannot be shown."), language);
}

QString kWarningOneFolderEmpty(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kWarningOneFolderEmpty"),
                        QStringLiteral(u"One folder held no pictures to add and was skipped."), language);
}

QString kWarningOneImageSkipped(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kWarningOneImageSkipped"),
                        QStringLiteral(u"One image could not be added to the list and was skipped."), language);
}

QString kWhatsNew(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kWhatsNew"), QStringLiteral(u"What's New..."), language);
}

QString kWhatsNewExpired(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kWhatsNewExpired"),
                        QStringLiteral(u"The current What's New information has expired. It will be shown again once "
                                       u"new information is available."),
                        language);
}

QString kWhatsNewTitlePrompt(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings.kWhatsNewTitlePrompt"),
                        QStringLiteral(u"What's New with Corvane Tamsin"), language);
}

} // namespace BrindleStrings
