#pragma once

#include <QImage>
#include <QString>

// The pictures of the display pages, by name: the display kinds ("LCD_Small", "CRT_Small", "Laptop_Small",
// "Projector_Small", 100 x 83; "LCD_Controls", "CRT_Controls", "Laptop_Controls", "Projector_Controls",
// 288 x 288), the display controls ("BarOption_Contrast", "BarOption_Brightness", "BarOption_KelvinPresets",
// "BarOption_KelvinSlider", "BarOption_RGBSliders", 140 x 88) and the quick-check marks ("TGT_Verilo_Pos",
// "TGT_Verilo_Neg", 44 x 44). A file "pictures/<name>.png" in the resources folder is used when present,
// otherwise the page's own drawing; an unknown name gives a null image. Loaded on first use and kept.
namespace PagePictures {

QImage Load(const QString& name);

} // namespace PagePictures
