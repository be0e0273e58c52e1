#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The pictures of the wizard pages, by name. A file "pictures/<name>.png" among the shipped resources is used when
// present; otherwise the page's own drawing. The display pages' pictures have sizes of their own: the display kinds
// ("LCD_Small", "CRT_Small", "Laptop_Small", "Projector_Small", 100 x 83; "LCD_Controls", "CRT_Controls",
// "Laptop_Controls", "Projector_Controls", 288 x 288), the display controls ("BarOption_Contrast",
// "BarOption_Brightness", "BarOption_KelvinPresets", "BarOption_KelvinSlider", "BarOption_RGBSliders", 140 x 88),
// the quick-check marks ("TGT_Verilo_Pos", "TGT_Verilo_Neg", 44 x 44) and the sensor placement ("TamsinOutline",
// "TamsinOutlineWithArrows", "ProjectorPlaceSensor", 500 x 427); the other pages' line drawings are made
// at the size asked for. An unknown name without a size gives a null image. Each picture is made on first use and
// kept.
namespace PagePictures {

QImage Load(const QString& name, const QSize& size = {});

} // namespace PagePictures
