#pragma once

#include <QString>

// The texts of the help viewer window. Each function returns the text of the key "UniHelpStrings.<name>" in the
// given language (empty = the current user-interface language), or its English default.
namespace UniHelpStrings {

QString kUHBack(const QString& language = {});
QString kUHNext(const QString& language = {});
QString kUHHome(const QString& language = {});
QString kUHErrorHelp(const QString& language = {});
QString kUHNoHelpFolder(const QString& language = {});
QString kUHHistory(const QString& language = {});
QString kUHPrint(const QString& language = {});
QString kUHContentsTab(const QString& language = {});
QString kUHIndexTab(const QString& language = {});
QString kUHSearchTab(const QString& language = {});
QString kUHSearchBtn(const QString& language = {});
QString kUHTopicPrevious(const QString& language = {});
QString kUHTopicNext(const QString& language = {});
QString kUHTextSizeSmaller(const QString& language = {});
QString kUHTextSizeLarger(const QString& language = {});
QString kUHContentsCollapse(const QString& language = {});
QString kUHContentsExpand(const QString& language = {});
QString kUHNilFile(const QString& language = {});
QString kUHNoContents(const QString& language = {});
QString kUHNoIndex(const QString& language = {});
QString kUHFound(const QString& language = {});
QString kUHFoundOne(const QString& language = {});
QString kUHNotFound(const QString& language = {});
// Texts with a %1 take it with arg().

} // namespace UniHelpStrings
