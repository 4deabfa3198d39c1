#include "ui/dialogs/CMiniColorDialog.h"

#include "ui/dialogs/MiniColorSelectorForm.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// A caller of the editor: collects the colours sent to its slot.
class CColorReceiver : public QObject
{
    Q_OBJECT
public:
    std::vector<QColor> m_vColors;
public slots:
    void ColorChanged(QColor cColor) { m_vColors.push_back(cColor); }
};

void Enter(QLineEdit* pField, const QString& strText)
{
    pField->setText(strText);
    emit pField->editingFinished();
}

const QPoint c_ptAnywhere(100, 100);
} // namespace

TEST(CMiniColorDialog, FieldEntriesAreRoundedToThousandthsClampedAndShownAsUsed)
{
    struct SCase
    {
        const char* m_pText;
        double m_dRed;
        const char* m_pShown;
    };
    const SCase aCases[] = {
        {"0.12345", 0.123, "0.123"}, {"0.9996", 1.0, "1"}, {"1.5", 1.0, "1"}, {"-2", 0.0, "0"},
        {"letters", 0.0, "0"},       {"nan", 0.0, "0"},    {"inf", 1.0, "1"}, {"0.5", 0.5, "0.5"},
    };
    CMiniColorDialog dialog(nullptr);
    dialog.SetColor(QColor(10, 200, 30));
    for (const SCase& c : aCases)
    {
        Enter(dialog.m_pUi->m_pwRedEdit, c.m_pText);
        EXPECT_NEAR(dialog.m_cColor.redF(), c.m_dRed, 1e-4) << c.m_pText;
        EXPECT_EQ(dialog.m_pUi->m_pwRedEdit->text(), c.m_pShown) << c.m_pText;
        EXPECT_EQ(dialog.m_cColor.green(), 200) << c.m_pText;
        EXPECT_EQ(dialog.m_pUi->m_pwRed->value(), dialog.m_cColor.red()) << c.m_pText;
    }
}

TEST(CMiniColorDialog, FieldsShowFractionsWithThreeDigitsAndTheHueFieldWorksInFractionsOfTheCircle)
{
    CMiniColorDialog dialog(nullptr);
    const Ui_MiniColorSelector& ui = *dialog.m_pUi;
    dialog.SetColor(QColor(255, 128, 0));
    EXPECT_EQ(ui.m_pwRedEdit->text(), "1");
    EXPECT_EQ(ui.m_pwGreenEdit->text(), "0.502");
    EXPECT_EQ(ui.m_pwBlueEdit->text(), "0");

    Enter(ui.m_pwHueEdit, "0.5");
    EXPECT_EQ(dialog.m_cColor.hsvHue(), 180);
    EXPECT_EQ(ui.m_pwHue->value(), 180);
    EXPECT_EQ(ui.m_pwHueEdit->text(), "0.5");
    EXPECT_EQ(ui.m_pwHue->maximum(), 359);
    EXPECT_EQ(ui.m_pwBrightHue->maximum(), 359);
    EXPECT_EQ(ui.m_pwSaturation->maximum(), 255);
}

TEST(CMiniColorDialog, GreyRampAndBrightHueStripFollowOnlyTheirOwnKindOfColour)
{
    CMiniColorDialog dialog(nullptr);
    const Ui_MiniColorSelector& ui = *dialog.m_pUi;
    struct SCase
    {
        QColor m_cColor;
        int m_nGray;
        int m_nBrightHue;
    };
    const SCase aCases[] = {
        {QColor(80, 80, 80), 80, 0},
        {QColor(80, 80, 81), 0, 0},
        {QColor::fromHsv(200, 255, 255), 0, 200},
        {QColor::fromHsv(200, 254, 255), 0, 0},
        {QColor::fromHsv(200, 255, 254), 0, 0},
    };
    for (const SCase& c : aCases)
    {
        dialog.SetColor(c.m_cColor);
        EXPECT_EQ(ui.m_pwGray->value(), c.m_nGray) << c.m_cColor.name().toStdString();
        EXPECT_EQ(ui.m_pwBrightHue->value(), c.m_nBrightHue) << c.m_cColor.name().toStdString();
    }
}

TEST(CMiniColorDialog, AGreyShowsHueZeroAndMovingSaturationAwayGivesARed)
{
    CMiniColorDialog dialog(nullptr);
    const Ui_MiniColorSelector& ui = *dialog.m_pUi;
    dialog.SetColor(QColor(128, 128, 128).toHsv());
    EXPECT_EQ(dialog.m_cColor.spec(), QColor::Rgb);
    EXPECT_EQ(ui.m_pwHue->value(), 0);
    EXPECT_EQ(ui.m_pwHueEdit->text(), "0");

    ui.m_pwSaturation->setValue(255);
    EXPECT_EQ(dialog.m_cColor.toRgb(), QColor(128, 0, 0));
    EXPECT_EQ(ui.m_pwGray->value(), 0);
}

TEST(CMiniColorDialog, EachControlLeavesTheColourInItsOwnFormAndNeverTouchesAlpha)
{
    CMiniColorDialog dialog(nullptr);
    const Ui_MiniColorSelector& ui = *dialog.m_pUi;
    dialog.SetColor(QColor(200, 40, 40, 77));
    ui.m_pwHue->setValue(120);
    EXPECT_EQ(dialog.m_cColor.spec(), QColor::Hsv);
    EXPECT_EQ(dialog.m_cColor.hsvHue(), 120);
    EXPECT_EQ(dialog.m_cColor.alpha(), 77);
    EXPECT_EQ(ui.m_pwRed->value(), dialog.m_cColor.red());
    EXPECT_EQ(ui.m_pwGreen->value(), dialog.m_cColor.green());

    ui.m_pwBlue->setValue(250);
    EXPECT_EQ(dialog.m_cColor.spec(), QColor::Rgb);
    EXPECT_EQ(dialog.m_cColor.alpha(), 77);
    EXPECT_EQ(ui.m_pwValue->value(), 250);

    Enter(ui.m_pwValueEdit, "0.25");
    EXPECT_EQ(dialog.m_cColor.spec(), QColor::Hsv);
    EXPECT_EQ(dialog.m_cColor.alpha(), 77);
    ui.m_pwBrightHue->setValue(60);
    EXPECT_EQ(dialog.m_cColor.toRgb(), QColor(255, 255, 0, 77));
    ui.m_pwGray->setValue(33);
    EXPECT_EQ(dialog.m_cColor, QColor(33, 33, 33, 77));

    // Packed colours hold red in the lowest byte and come back as RGB.
    dialog.SetColorABGR(0x80FF0000u);
    EXPECT_EQ(dialog.m_cColor, QColor(0, 0, 255, 128));
    EXPECT_EQ(dialog.m_cColor.spec(), QColor::Rgb);
    dialog.SetColor(QColor(255, 128, 0));
    EXPECT_EQ(dialog.GetColorABGR(), 0xFF0080FFu);
}

TEST(CMiniColorDialog, GradientsOfTheChannelSlidersFollowTheColour)
{
    CMiniColorDialog dialog(nullptr);
    const Ui_MiniColorSelector& ui = *dialog.m_pUi;
    dialog.SetColor(QColor(10, 20, 30));
    EXPECT_EQ(ui.m_pwRed->m_vColors, (std::vector<QColor>{QColor(0, 20, 30), QColor(255, 20, 30)}));
    EXPECT_EQ(ui.m_pwBlue->m_vColors, (std::vector<QColor>{QColor(10, 20, 0), QColor(10, 20, 255)}));
    ASSERT_EQ(ui.m_pwHue->m_vColors.size(), 7u);
    EXPECT_EQ(ui.m_pwHue->m_vColors.front().toRgb(), ui.m_pwHue->m_vColors.back().toRgb());
    ASSERT_EQ(ui.m_pwBrightHue->m_vColors.size(), 7u);
    EXPECT_EQ(ui.m_pwBrightHue->m_vColors[2].toRgb(), QColor(0, 255, 0));
    EXPECT_EQ(ui.m_pwBrightHue->m_vColors[6].toRgb(), QColor(255, 0, 0));
}

TEST(CMiniColorDialog, ACallerGetsChangesOnlyWhileTheEditorIsOpenAndResetBringsBackItsColour)
{
    CMiniColorDialog dialog(nullptr);
    CColorReceiver first;
    CColorReceiver second;
    QSignalSpy doneSpy(&dialog, &CMiniColorDialog::doneEditing);
    const QColor cStart = QColor::fromHsv(30, 200, 180, 150);

    dialog.EditColor("Bark \xc3\xa9", cStart, &first, SLOT(ColorChanged(QColor)), c_ptAnywhere);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Bark \xc3\xa9"));
    EXPECT_EQ(dialog.m_cColor.spec(), QColor::Rgb);
    EXPECT_TRUE(first.m_vColors.empty()) << "the starting colour is not sent";

    dialog.m_pUi->m_pwRed->setValue(5);
    ASSERT_EQ(first.m_vColors.size(), 1u);
    EXPECT_EQ(first.m_vColors[0].red(), 5);
    EXPECT_EQ(first.m_vColors[0].alpha(), 150);

    // A second caller while the editor is open adds a receiver; the first still listens and
    // so also hears the second caller's starting colour.
    dialog.EditColor(nullptr, cStart, &second, SLOT(ColorChanged(QColor)), c_ptAnywhere);
    EXPECT_EQ(dialog.windowTitle(), QString());
    EXPECT_EQ(first.m_vColors.size(), 2u);
    EXPECT_TRUE(second.m_vColors.empty());
    dialog.m_pUi->m_pwRed->setValue(6);
    EXPECT_EQ(first.m_vColors.size(), 3u);
    EXPECT_EQ(second.m_vColors.size(), 1u);

    dialog.m_pUi->m_pwLast->click();
    EXPECT_EQ(dialog.m_cColor, cStart);
    EXPECT_EQ(dialog.m_cColor.spec(), QColor::Hsv);
    EXPECT_EQ(second.m_vColors.back(), cStart);

    dialog.hide();
    EXPECT_EQ(doneSpy.count(), 1);
    const size_t nFirst = first.m_vColors.size();
    dialog.m_pUi->m_pwRed->setValue(7);
    EXPECT_EQ(first.m_vColors.size(), nFirst);
    EXPECT_EQ(second.m_vColors.size(), 2u);

    // doneEditing's own connection went with the hide as well.
    dialog.EditColor("Leaf", Qt::green, &first, SLOT(ColorChanged(QColor)), c_ptAnywhere);
    dialog.hide();
    EXPECT_EQ(doneSpy.count(), 1);
}

TEST(CMiniColorDialog, DisconnectColorStopsOneReceiverOnly)
{
    CMiniColorDialog dialog(nullptr);
    CColorReceiver first;
    CColorReceiver second;
    dialog.EditColor("A", Qt::red, &first, SLOT(ColorChanged(QColor)), c_ptAnywhere);
    dialog.EditColor("B", Qt::red, &second, SLOT(ColorChanged(QColor)), c_ptAnywhere);
    dialog.DisconnectColor(&first, SLOT(ColorChanged(QColor)));
    const size_t nFirst = first.m_vColors.size();
    dialog.SetColor(Qt::blue);
    EXPECT_EQ(first.m_vColors.size(), nFirst);
    EXPECT_EQ(second.m_vColors.size(), 1u);
}

TEST(CMiniColorDialog, PickModeEndsOnItsKeysWithoutClosingAndGivesClickAwayClosingBack)
{
    CMiniColorDialog dialog(nullptr);
    dialog.EditColor("Pick", Qt::red, &dialog, SLOT(update()), c_ptAnywhere);
    dialog.ZizDropper();
    EXPECT_TRUE(dialog.m_bZizDropper);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible()) << "the pick mode does not close on click-away";

    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.m_bZizDropper);
    EXPECT_TRUE(dialog.isVisible());

    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(CMiniColorDialog, ScreenshotShowsTheCurrentColourInTheLargeSwatch)
{
    CMiniColorDialog dialog(nullptr);
    CColorReceiver receiver;
    dialog.EditColor("Edit Color", QColor(200, 120, 40), &receiver, SLOT(ColorChanged(QColor)), c_ptAnywhere);
    dialog.resize(320, 200);
    QApplication::processEvents();
    const QImage image = dialog.grab().toImage();
    QDir().mkpath(VERDELUNE_BUILD_DIR "/test-output");
    EXPECT_TRUE(image.save(VERDELUNE_BUILD_DIR "/test-output/mini-color-dialog.png"));

    const CColorButton* pSwatch = dialog.m_pUi->m_pColorSpace;
    const QPoint ptCentre = pSwatch->mapTo(&dialog, pSwatch->rect().center());
    const qreal dRatio = image.devicePixelRatio();
    const QColor cPixel = image.pixelColor(QPoint(ptCentre.x() * dRatio, ptCentre.y() * dRatio));
    EXPECT_NEAR(cPixel.red(), 200, 1);
    EXPECT_NEAR(cPixel.green(), 120, 1);
    EXPECT_NEAR(cPixel.blue(), 40, 1);
    dialog.hide();
}

#include "CMiniColorDialogGuiTest.moc"
