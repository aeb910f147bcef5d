#include "roster/PdfLibrary.h"

#include <dlfcn.h>

namespace kalvix {

namespace {

// The library's SONAME, the name the linker would have recorded.
constexpr const char* libraryName = "libhpdf-2.3.0.so";
constexpr const char* packageName = "libhpdf-2.3.0";

template <typename Function>
bool resolve(void* handle, const char* name, Function& function, std::string& missing) {
    void* address = dlsym(handle, name);
    if (address == nullptr) {
        if (missing.empty()) {
            missing = name;
        }
        return false;
    }
    function = reinterpret_cast<Function>(address);
    return true;
}

std::variant<const PdfLibrary*, std::string> openLibrary() {
    static PdfLibrary library;
    void* handle = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return std::string("cannot write PDF: the PDF library ") + libraryName +
               " cannot be loaded (install the Debian package " + packageName + ")";
    }
    std::string missing;
    // "&", not "&&": every name is looked up, and the first one missing is named.
#define KALVIX_PDF_FUNCTION(field) resolve(handle, "HPDF_" #field, library.field, missing)
    const bool complete =
        KALVIX_PDF_FUNCTION(New) & KALVIX_PDF_FUNCTION(Free) &
        KALVIX_PDF_FUNCTION(SetCompressionMode) & KALVIX_PDF_FUNCTION(GetFont) &
        KALVIX_PDF_FUNCTION(SetInfoAttr) & KALVIX_PDF_FUNCTION(AddPage) &
        KALVIX_PDF_FUNCTION(SaveToStream) & KALVIX_PDF_FUNCTION(GetStreamSize) &
        KALVIX_PDF_FUNCTION(ReadFromStream) & KALVIX_PDF_FUNCTION(Page_SetSize) &
        KALVIX_PDF_FUNCTION(Page_GetWidth) & KALVIX_PDF_FUNCTION(Page_GetHeight) &
        KALVIX_PDF_FUNCTION(Page_BeginText) & KALVIX_PDF_FUNCTION(Page_EndText) &
        KALVIX_PDF_FUNCTION(Page_SetFontAndSize) & KALVIX_PDF_FUNCTION(Page_TextOut) &
        KALVIX_PDF_FUNCTION(Page_SetGrayStroke) & KALVIX_PDF_FUNCTION(Page_SetLineWidth) &
        KALVIX_PDF_FUNCTION(Page_Rectangle) & KALVIX_PDF_FUNCTION(Page_MoveTo) &
        KALVIX_PDF_FUNCTION(Page_LineTo) & KALVIX_PDF_FUNCTION(Page_Stroke);
#undef KALVIX_PDF_FUNCTION
    if (!complete) {
        dlclose(handle);
        return std::string("cannot write PDF: the PDF library ") + libraryName + " lacks " +
               missing + " (install the Debian package " + packageName + ")";
    }
    return &library;
}

}  // namespace

std::variant<const PdfLibrary*, std::string> pdfLibrary() {
    static const std::variant<const PdfLibrary*, std::string> opened = openLibrary();
    return opened;
}

}  // namespace kalvix
