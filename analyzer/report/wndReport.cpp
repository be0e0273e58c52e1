#include "analyzer/report/wndReport.h"

#include "analyzer/app/App.h"
#include "analyzer/app/globals.h"
#include "analyzer/tests/results/ResultsDocument.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "common/records/RecordFileName.h"
#include "platform/files/AtomicWrite.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"
#include "platform/l10n/Localization.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

std::unique_ptr<wndReport> gInstance;
wndReport::FileDialogHook gFileDialogHook;
wndReport::ModalHook gModalHook;

QString Text(const char* key, const char* english) {
    return l10n::Lookup(QStringLiteral("wndReport.") + QLatin1String(key), QString::fromUtf8(english));
}

// The results folder, or the home folder when it cannot be made (the dialog still opens somewhere sensible).
QDir ResultsFolder() {
    try {
        return globals::GetFolderItemForRavelReports(globals::kCompanyName(),
                                                     globals::GetApplicationNameForRavelPrefsFolder());
    } catch (const framework::IOException&) {
        return QDir::home();
    }
}

// An element's own text when it holds only text, else empty.
QString LeafText(const QDomElement& element) {
    return element.firstChildElement().isNull() ? element.text() : QString();
}

void AddRows(QTreeWidgetItem* parent, const QDomElement& element) {
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto* row = new QTreeWidgetItem(parent, {child.tagName(), LeafText(child)});
        AddRows(row, child);
    }
}

} // namespace

wndReport& wndReport::Instance() {
    if (!gInstance)
        gInstance.reset(new wndReport());
    return *gInstance;
}

bool wndReport::Exists() { return gInstance != nullptr; }

void wndReport::Release() { gInstance.reset(); }

wndReport::~wndReport() = default;

wndReport::wndReport() {
    setObjectName(QStringLiteral("wndReport"));
    setWindowTitle(Ravel_Strings1::kReport());
    resize(640, 560);
    auto* column = new QVBoxLayout(this);
    mHeader = new QLabel(this);
    mHeader->setObjectName(QStringLiteral("Header"));
    column->addWidget(mHeader);
    mContents = new QTreeWidget(this);
    mContents->setObjectName(QStringLiteral("Contents"));
    mContents->setColumnCount(2);
    mContents->setHeaderLabels({Text("kItem", "Item"), Text("kValue", "Value")});
    mContents->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    column->addWidget(mContents, 1);
    auto* close = new QPushButton(Ravel_Strings1::kClose(), this);
    close->setObjectName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(close, 0, Qt::AlignRight);
}

QString wndReport::ProposedFileName(const QString& displayName) {
    QString base = RecordFileName::Clean(displayName, RecordFileName::kMaxDisplayNameBytes).trimmed();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        base = QStringLiteral("Results");
    return base + QStringLiteral(".xml");
}

wndReport::FileDialogHook wndReport::SetFileDialogHook(FileDialogHook hook) {
    std::swap(gFileDialogHook, hook);
    return hook;
}

wndReport::ModalHook wndReport::SetModalHook(ModalHook hook) {
    std::swap(gModalHook, hook);
    return hook;
}

std::optional<QString> wndReport::ChooseFile(FileDialog kind, const QString& proposedPath) {
    if (gFileDialogHook)
        return gFileDialogHook(kind, proposedPath);
    const QString filter = QStringLiteral("XML (*.xml)");
    QWidget* parent = Exists() ? &Instance() : nullptr;
    const QString chosen =
        kind == FileDialog::Save
            ? QFileDialog::getSaveFileName(parent, Ravel_Strings1::kSave(), proposedPath, filter)
            : QFileDialog::getOpenFileName(parent, Ravel_Strings1::kViewReport(), proposedPath, filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<QString> wndReport::SaveAndShowReport(const QDomDocument& document, const QString& displayName) {
    mDocument = document.cloneNode(true).toDocument();
    openprev = false;
    Fill();
    const QString proposed = ResultsFolder().filePath(ProposedFileName(displayName));
    std::optional<QString> path = ChooseFile(FileDialog::Save, proposed);
    if (!path)
        return std::nullopt;
    if (QFileInfo(*path).suffix().isEmpty())
        *path += QStringLiteral(".xml");
    QString error;
    if (!files::WriteAtomic(*path, mDocument.toByteArray(2), &error)) {
        framework::ShowMessageBox(Text("kNotSaved", "The results could not be saved: ") + error,
                                  framework::MessageIcon::Error);
        return std::nullopt;
    }
    return path;
}

void wndReport::LoadFromXML(const QString& path) {
    QString error;
    std::optional<QDomDocument> document = ResultsDocument::Read(path, &error);
    if (!document)
        throw framework::IOException(error);
    mDocument = std::move(*document);
    Fill();
}

void wndReport::Fill() {
    const QDomElement root = mDocument.documentElement();
    mHeader->setText(root.firstChildElement(QStringLiteral("DisplayName")).text());
    mContents->clear();
    for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        auto* row = new QTreeWidgetItem(mContents, {element.tagName(), LeafText(element)});
        AddRows(row, element);
    }
}

void wndReport::ShowModal() {
    if (gModalHook) {
        show();
        gModalHook(*this);
        if (isVisible())
            done(QDialog::Accepted);
        return;
    }
    exec();
}

void wndReport::done(int result) {
    QDialog::done(result);
    if (!openprev && !App::fQuitting && closedAfterRun)
        closedAfterRun();
}
