#include "roster/PartyPdf.h"

#include <algorithm>
#include <array>
#include <memory>

#include "roster/CharacterFigures.h"
#include "roster/PdfLibrary.h"
#include "text/Utf8.h"

namespace kalvix {

namespace {

// Courier's every glyph is 600/1000 of the type's size wide.
constexpr float courierWidth = 0.6f;

// The code points that WinAnsi puts at 0x80..0x9F, at 0x80 + their index
// (0 where it has none).
constexpr std::array<char32_t, 32> winAnsiHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char winAnsiByte(char32_t code) {
    if (code < 0x20 || code == 0x7F) {
        return ' ';
    }
    if (code < 0x7F || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<char>(code);
    }
    for (std::size_t i = 0; i < winAnsiHigh.size(); ++i) {
        if (winAnsiHigh[i] == code && code != 0) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// What the library's error handler was told, the first time.
struct Failure {
    HPDF_STATUS error = 0;
    HPDF_STATUS detail = 0;
};

void noteFailure(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
    auto* failure = static_cast<Failure*>(data);
    if (failure->error == 0) {
        *failure = {error, detail};
    }
}

struct DocumentFree {
    decltype(&HPDF_Free) free;
    void operator()(HPDF_Doc document) const { free(document); }
};

// A document being written, with its two faces of Courier.
class Document {
  public:
    explicit Document(const PdfLibrary& pdf)
        : pdf_(pdf), document_(pdf.New(noteFailure, &failure_), DocumentFree{pdf.Free}) {
        if (document_) {
            pdf_.SetCompressionMode(document_.get(), HPDF_COMP_ALL);
            regular_ = pdf_.GetFont(document_.get(), "Courier", "WinAnsiEncoding");
            bold_ = pdf_.GetFont(document_.get(), "Courier-Bold", "WinAnsiEncoding");
        }
    }

    bool usable() const { return document_ && failure_.error == 0; }
    const Failure& failure() const { return failure_; }

    void setInfo(HPDF_InfoType what, const std::string& text) {
        if (usable()) {
            pdf_.SetInfoAttr(document_.get(), what, courierText(text).c_str());
        }
    }

    // A new page; null once anything has failed.
    HPDF_Page page(Paper paper, bool landscape) {
        if (!usable()) {
            return nullptr;
        }
        HPDF_Page page = pdf_.AddPage(document_.get());
        if (page) {
            pdf_.Page_SetSize(page, paper == Paper::A4 ? HPDF_PAGE_SIZE_A4 : HPDF_PAGE_SIZE_LETTER,
                              landscape ? HPDF_PAGE_LANDSCAPE : HPDF_PAGE_PORTRAIT);
        }
        return usable() ? page : nullptr;
    }

    // `text` at (x, y), its baseline's start, in Courier of `size` points,
    // cut to `width` points (with "..." where it is cut) when one is given.
    void text(HPDF_Page page, bool bold, float size, float x, float y, std::string_view utf8,
              float width = 0) {
        if (page == nullptr) {
            return;
        }
        std::string shown = courierText(utf8);
        if (width > 0) {
            // A hair over, so that a width made of whole characters holds them.
            const auto fits = static_cast<std::size_t>(width / (courierWidth * size) + 0.01f);
            if (shown.size() > fits) {
                shown = shown.substr(0, fits > 3 ? fits - 3 : 0) + "...";
            }
        }
        pdf_.Page_BeginText(page);
        pdf_.Page_SetFontAndSize(page, bold ? bold_ : regular_, size);
        pdf_.Page_TextOut(page, x, y, shown.c_str());
        pdf_.Page_EndText(page);
    }

    void box(HPDF_Page page, float x, float y, float width, float height, float grey = 0.5f) {
        if (page == nullptr) {
            return;
        }
        pdf_.Page_SetGrayStroke(page, grey);
        pdf_.Page_SetLineWidth(page, 0.7f);
        pdf_.Page_Rectangle(page, x, y, width, height);
        pdf_.Page_Stroke(page);
    }

    void line(HPDF_Page page, float x1, float y1, float x2, float y2, float grey = 0.5f) {
        if (page == nullptr) {
            return;
        }
        pdf_.Page_SetGrayStroke(page, grey);
        pdf_.Page_SetLineWidth(page, 0.7f);
        pdf_.Page_MoveTo(page, x1, y1);
        pdf_.Page_LineTo(page, x2, y2);
        pdf_.Page_Stroke(page);
    }

    PartyDocument finish() {
        PartyDocument result;
        if (usable() && pdf_.SaveToStream(document_.get()) == HPDF_OK) {
            HPDF_UINT32 size = pdf_.GetStreamSize(document_.get());
            result.bytes.resize(size);
            pdf_.ReadFromStream(document_.get(), reinterpret_cast<HPDF_BYTE*>(result.bytes.data()),
                                &size);
            result.bytes.resize(size);
        }
        if (!document_) {
            result.failure = "cannot make the PDF (out of memory)";
        } else if (failure_.error != 0) {
            result.failure = "cannot make the PDF (PDF library error " +
                             std::to_string(failure_.error) + ", " +
                             std::to_string(failure_.detail) + ")";
        }
        if (result.failure) {
            result.bytes.clear();
        }
        return result;
    }

    float width(HPDF_Page page) const { return pdf_.Page_GetWidth(page); }
    float height(HPDF_Page page) const { return pdf_.Page_GetHeight(page); }

  private:
    const PdfLibrary& pdf_;
    Failure failure_;
    std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocumentFree> document_;
    HPDF_Font regular_ = nullptr;
    HPDF_Font bold_ = nullptr;
};

constexpr float pointsOf(float size, std::size_t characters) {
    return courierWidth * size * static_cast<float>(characters);
}

// The largest size up to `most` at which `characters` fit in `width`.
float sizeToFit(std::size_t characters, float width, float most, float least) {
    if (characters == 0) {
        return most;
    }
    return std::clamp(width / (courierWidth * static_cast<float>(characters)), least, most);
}

std::size_t shownLength(std::string_view utf8) {
    return courierText(utf8).size();
}

// A page a character.
void sheets(Document& pdf, const std::vector<FinishedCharacter>& characters, Paper paper) {
    constexpr float margin = 50;
    constexpr float rowSize = 9.5f;
    constexpr float rowStep = 11.5f;
    for (std::size_t n = 0; n < characters.size(); ++n) {
        const FinishedCharacter& character = characters[n];
        HPDF_Page page = pdf.page(paper, false);
        if (page == nullptr) {
            return;
        }
        const float width = pdf.width(page);
        const float height = pdf.height(page);
        const float right = width - margin;
        float y = height - margin - 12;

        // Name and player, each on a line to write on.
        const auto field = [&](std::string_view label, std::string_view value) {
            pdf.text(page, true, 12, margin, y, label);
            const float start = margin + pointsOf(12, label.size() + 1);
            if (!value.empty()) {
                const float size = sizeToFit(shownLength(value), right - start, 12, 7);
                pdf.text(page, false, size, start, y, value, right - start);
            }
            pdf.line(page, start, y - 3, right, y - 3);
            y -= 24;
        };
        field("Name:", character.name);
        field("Player:", "");

        y -= 4;
        for (const std::string& row : character.screen) {
            pdf.text(page, false, rowSize, margin, y, row);
            y -= rowStep;
        }

        // Room to write in: equipment, then notes down to the code.
        constexpr float footer = margin + 22;
        const float equipmentTop = y - 6;
        const float notesTop = equipmentTop - (equipmentTop - footer) * 0.42f;
        pdf.text(page, true, 10, margin + 6, equipmentTop - 14, "Equipment");
        pdf.box(page, margin, notesTop + 6, right - margin, equipmentTop - notesTop - 6);
        pdf.text(page, true, 10, margin + 6, notesTop - 14, "Notes");
        pdf.box(page, margin, footer, right - margin, notesTop - footer);

        const std::string code = "Share code: " + character.code;
        pdf.text(page, false, sizeToFit(code.size(), right - margin, 9, 5), margin, margin, code);
        const std::string count = std::to_string(n + 1) + " / " + std::to_string(characters.size());
        pdf.text(page, false, 8, right - pointsOf(8, count.size()), margin - 12, count);
    }
}

// Six cards a page, two across and three down.
void cards(Document& pdf, const std::vector<FinishedCharacter>& characters, Paper paper) {
    constexpr float margin = 28;
    constexpr float gap = 14;
    constexpr float padding = 10;
    // Legible at arm's length: 11.5 points, on cards of a sixth of the page.
    constexpr float size = 11.5f;
    constexpr float step = 14;
    const RuleTables rules;
    HPDF_Page page = nullptr;
    for (std::size_t n = 0; n < characters.size(); ++n) {
        if (n % 6 == 0) {
            page = pdf.page(paper, false);
            if (page == nullptr) {
                return;
            }
        }
        const float width = pdf.width(page);
        const float height = pdf.height(page);
        const float cardWidth = (width - 2 * margin - gap) / 2;
        const float cardHeight = (height - 2 * margin - 2 * gap) / 3;
        const std::size_t place = n % 6;
        const float left = margin + static_cast<float>(place % 2) * (cardWidth + gap);
        const float top = height - margin - static_cast<float>(place / 2) * (cardHeight + gap);
        pdf.box(page, left, top - cardHeight, cardWidth, cardHeight, 0.35f);

        const FinishedCharacter& character = characters[n];
        const std::vector<CharacterFigure> figures = characterFigures(character);
        const float x = left + padding;
        const float inner = cardWidth - 2 * padding;
        float y = top - padding - 11;
        const std::string name = shownName(character);
        pdf.text(page, true, sizeToFit(shownLength(name), inner, 14, 8), x, y, name, inner);
        y -= step + 2;
        const std::string who = figures[0].text + ", " + figures[1].text + ", " + figures[2].text;
        pdf.text(page, false, sizeToFit(who.size(), inner, size, 8), x, y, who, inner);
        y -= step + 3;
        // The fourteen scores in two columns of seven.
        const float half = inner / 2;
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 2; ++column) {
                const CharacterFigure& score =
                    figures[firstScoreFigure + static_cast<std::size_t>(column * 7 + row)];
                std::string cell = score.heading;
                cell.append(cell.size() < 13 ? 13 - cell.size() : 1, ' ');
                cell += (score.text.size() < 2 ? " " : "") + score.text;
                pdf.text(page, false, size, x + static_cast<float>(column) * half, y, cell, half);
            }
            y -= step;
        }
        y -= 3;
        const auto figure = [&](std::size_t at) {
            return figures[firstScoreFigure + characteristicCount + at];
        };
        const std::string lines[] = {
            "Height " + figure(0).text + " cm  Mass " + figure(1).text + " kg",
            "CC " + figure(2).text + " kg  LC " + figure(3).text + " kg",
            "DF " + figure(4).text + "  SR " + figure(5).text + "  SF " + figure(6).text + "  WF " +
                figure(7).text,
            "Skill points: career " + figure(8).text + ", other " + figure(9).text,
        };
        for (const std::string& line : lines) {
            pdf.text(page, false, sizeToFit(line.size(), inner, size, 8), x, y, line, inner);
            y -= step;
        }
        const std::string code = "Code " + character.code;
        pdf.text(page, false, sizeToFit(code.size(), inner, 8, 4), x, top - cardHeight + padding,
                 code);
    }
}

// The table's columns: heading, the figure it shows (none for the name),
// and the width in characters.
struct TableColumn {
    std::string_view heading;
    int figure;
    std::size_t width;
};

std::vector<TableColumn> tableColumns(const std::vector<FinishedCharacter>& characters) {
    // Names up to 40 characters whole; longer ones are cut.
    std::size_t nameWidth = 9;
    std::size_t codeWidth = 4;
    std::size_t classWidth = 5;
    std::size_t raceWidth = 4;
    for (const FinishedCharacter& character : characters) {
        codeWidth = std::max(codeWidth, character.code.size());
        nameWidth = std::clamp(shownLength(shownName(character)), nameWidth, std::size_t{40});
        classWidth = std::max(classWidth, shownLength(character.className));
        const RuleTables rules;
        raceWidth = std::max(raceWidth, rules.raceName(character.sheet.raceIndex).size());
    }
    std::vector<TableColumn> columns = {{"Name", -1, nameWidth},
                                        {"Class", 0, classWidth},
                                        {"Race", 1, raceWidth},
                                        {"Gender", 2, 6}};
    // The scores under the first three letters of their names.
    constexpr std::array<std::string_view, characteristicCount> scoreHeads = {
        "Phy", "Str", "Con", "Agi", "Dex", "Emp", "Int",
        "Psi", "Itu", "Bra", "Lea", "GTA", "Mec", "Ele"};
    for (std::size_t i = 0; i < scoreHeads.size(); ++i) {
        columns.push_back({scoreHeads[i], static_cast<int>(firstScoreFigure + i), 3});
    }
    constexpr std::array<std::pair<std::string_view, std::size_t>, 10> shown = {{
        {"Ht cm", 5},
        {"kg", 5},
        {"CC", 5},
        {"LC", 5},
        {"DF", 3},
        {"SR", 3},
        {"SF", 3},
        {"WF", 3},
        {"CSP", 3},
        {"OSP", 3},
    }};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        columns.push_back({shown[i].first,
                           static_cast<int>(firstScoreFigure + characteristicCount + i),
                           shown[i].second});
    }
    columns.push_back({"Code", static_cast<int>(figureCount - 1), codeWidth});
    return columns;
}

void table(Document& pdf, const std::vector<FinishedCharacter>& characters, Paper paper) {
    constexpr float margin = 30;
    constexpr float step = 1.45f;
    const std::vector<TableColumn> columns = tableColumns(characters);
    std::size_t lineLength = 0;
    for (const TableColumn& column : columns) {
        lineLength += column.width + 1;
    }
    HPDF_Page page = pdf.page(paper, true);
    if (page == nullptr) {
        return;
    }
    const float width = pdf.width(page);
    const float height = pdf.height(page);
    const float size = sizeToFit(lineLength, width - 2 * margin, 8, 4);
    const float leading = size * step;
    const auto perPage = static_cast<std::size_t>((height - 2 * margin - 3 * leading) / leading);
    const std::size_t pages = (characters.size() + perPage - 1) / perPage;

    // A line of cells, numbers to the right of their columns.
    const auto cells = [&](const std::vector<std::string>& texts, bool bold, float y) {
        float x = margin;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const bool number = c >= 4 && c + 1 < columns.size();
            const float columnWidth = pointsOf(size, columns[c].width);
            const std::size_t length = std::min(shownLength(texts[c]), columns[c].width);
            const float shift = number ? columnWidth - pointsOf(size, length) : 0;
            pdf.text(page, bold, size, x + shift, y, texts[c], columnWidth);
            x += columnWidth + pointsOf(size, 1);
        }
    };
    std::vector<std::string> heads;
    for (const TableColumn& column : columns) {
        heads.emplace_back(column.heading);
    }
    for (std::size_t p = 0; p < pages; ++p) {
        if (p > 0) {
            page = pdf.page(paper, true);
            if (page == nullptr) {
                return;
            }
        }
        float y = height - margin - size;
        const std::string title = "The party: " + std::to_string(characters.size()) +
                                  " characters, page " + std::to_string(p + 1) + " of " +
                                  std::to_string(pages);
        pdf.text(page, true, size + 1, margin, y, title);
        y -= 1.5f * leading;
        cells(heads, true, y);
        pdf.line(page, margin, y - size * 0.35f, width - margin, y - size * 0.35f);
        y -= leading;
        for (std::size_t n = p * perPage; n < std::min(characters.size(), (p + 1) * perPage); ++n) {
            const std::vector<CharacterFigure> figures = characterFigures(characters[n]);
            std::vector<std::string> texts;
            for (const TableColumn& column : columns) {
                texts.push_back(column.figure < 0
                                    ? shownName(characters[n])
                                    : figures[static_cast<std::size_t>(column.figure)].text);
            }
            cells(texts, false, y);
            y -= leading;
        }
    }
}

}  // namespace

std::optional<Paper> paperFromName(std::string_view name) {
    if (name == "a4") {
        return Paper::A4;
    }
    if (name == "letter") {
        return Paper::Letter;
    }
    return std::nullopt;
}

std::optional<PartyLayout> partyLayoutFromName(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, PartyLayout>, 3> names = {{
        {"sheets", PartyLayout::Sheets},
        {"cards", PartyLayout::Cards},
        {"table", PartyLayout::Table},
    }};
    for (const auto& [known, layout] : names) {
        if (known == name) {
            return layout;
        }
    }
    return std::nullopt;
}

std::string courierText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Utf8Character character = firstUtf8Character(utf8);
        if (character.length == 0) {
            out.push_back('?');
            utf8.remove_prefix(1);
            continue;
        }
        out.push_back(winAnsiByte(character.code));
        utf8.remove_prefix(character.length);
    }
    return out;
}

PartyDocument partyPdf(const std::vector<FinishedCharacter>& characters, Paper paper,
                       PartyLayout layout) {
    const auto library = pdfLibrary();
    if (const auto* failure = std::get_if<std::string>(&library)) {
        return {.bytes = {}, .failure = *failure};
    }
    Document pdf(*std::get<const PdfLibrary*>(library));
    pdf.setInfo(HPDF_INFO_TITLE, "The party: " + std::to_string(characters.size()) + " characters");
    pdf.setInfo(HPDF_INFO_CREATOR, "kalvix " KALVIX_VERSION);
    switch (layout) {
        case PartyLayout::Sheets:
            sheets(pdf, characters, paper);
            break;
        case PartyLayout::Cards:
            cards(pdf, characters, paper);
            break;
        case PartyLayout::Table:
            table(pdf, characters, paper);
            break;
    }
    return pdf.finish();
}

}  // namespace kalvix
