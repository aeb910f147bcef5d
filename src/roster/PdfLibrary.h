#pragma once

#include <hpdf.h>

#include <string>
#include <variant>

namespace kalvix {

// The PDF library's functions that the roster calls. The library is opened
// only when a roster is written, so every other start of the program goes
// without loading and relocating it (and the image and compression
// libraries it needs). Each pointer has the type of the header's own
// declaration, so the compiler checks every call as it would a direct one.
struct PdfLibrary {
    decltype(&HPDF_New) New;
    decltype(&HPDF_Free) Free;
    decltype(&HPDF_SetCompressionMode) SetCompressionMode;
    decltype(&HPDF_GetFont) GetFont;
    decltype(&HPDF_SetInfoAttr) SetInfoAttr;
    decltype(&HPDF_AddPage) AddPage;
    decltype(&HPDF_SaveToStream) SaveToStream;
    decltype(&HPDF_GetStreamSize) GetStreamSize;
    decltype(&HPDF_ReadFromStream) ReadFromStream;
    decltype(&HPDF_Page_SetSize) Page_SetSize;
    decltype(&HPDF_Page_GetWidth) Page_GetWidth;
    decltype(&HPDF_Page_GetHeight) Page_GetHeight;
    decltype(&HPDF_Page_BeginText) Page_BeginText;
    decltype(&HPDF_Page_EndText) Page_EndText;
    decltype(&HPDF_Page_SetFontAndSize) Page_SetFontAndSize;
    decltype(&HPDF_Page_TextOut) Page_TextOut;
    decltype(&HPDF_Page_SetGrayStroke) Page_SetGrayStroke;
    decltype(&HPDF_Page_SetLineWidth) Page_SetLineWidth;
    decltype(&HPDF_Page_Rectangle) Page_Rectangle;
    decltype(&HPDF_Page_MoveTo) Page_MoveTo;
    decltype(&HPDF_Page_LineTo) Page_LineTo;
    decltype(&HPDF_Page_Stroke) Page_Stroke;
};

// The library, opened on the first call and kept open for the rest of the
// run; or, when it cannot be opened or lacks a function, one line saying
// so and which Debian package provides it.
std::variant<const PdfLibrary*, std::string> pdfLibrary();

}  // namespace kalvix
