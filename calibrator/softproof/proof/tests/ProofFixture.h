#pragma once

#include "calibrator/softproof/proof/ProofCanvas.h"
#include "calibrator/softproof/proof/WizardProofer.h"
#include "platform/testsupport/PrivateHome.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <memory>

class Lutrix;

namespace softproof::prooftest {

// A proof page on a canvas of 400 x 300 at (100, 50), in simulation mode with one display, a proof folder of 25
// small JPEGs (standard image i is 40 + i pixels wide, so a load shows which one came) and a working-space folder
// holding the test's Adobe-like profile. The beeps, alerts and the open dialog are the test's.
class ProofFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bytes as the display's profile and assigns it; an empty array removes the assignment.
    void AssignDisplayProfile(const QByteArray& profile);
    // A file in the test's folder with these bytes.
    QString WriteFile(const QString& name, const QByteArray& bytes);
    // What Little CMS itself makes of the pixels: first through embedded into the working space (perceptual),
    // when given, then from the working space into display (relative colorimetric), both with flags 0.
    static QImage LittleCms(const QImage& source, const QByteArray& embedded, const QByteArray& working,
                            const QByteArray& display);

    testsupport::PrivateHome mHome;
    std::unique_ptr<WizardProofer> mPage;
    ProofCanvas* mCanvas = nullptr;
    std::shared_ptr<Lutrix> mDisplay;
    QByteArray mWorking;        // the working-space profile's bytes
    QByteArray mDisplayProfile; // the display profile's bytes
    QString mFolder;            // the test's own folder
    int mBeeps = 0;
    QStringList mAlerts;
};

} // namespace softproof::prooftest
