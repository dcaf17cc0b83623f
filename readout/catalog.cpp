/*
 * Builds the catalog of the survey's questions as a person sees them, by walking every survey
 * page, finding its dialog template in the compiled page resources and, for each question,
 * locating the control that holds its text and the text of each choice. A drop-down list's first
 * choice row names the list control itself and its later rows name string resources; each row of a
 * group of buttons names a button control in the template. The first question that can't be
 * matched stops the build, with an error naming its page and key. FindQuestion then looks
 * questions up by key.
 */
#include "readout/catalog.h"

#include "survey/control_text.h"
#include "content/page_tables.h"
#include "survey/text_rules.h"

// The page script compiled by the build and carried as bytes (made by the build).
extern const unsigned char PageResources[];
extern const size_t PageResourcesSize;

namespace {

// The low four bits of a button's style give its type, and 7 is the group-box type; any other
// button is a choice, not a frame.
constexpr uint32_t BUTTON_TYPE_MASK = 0xF;
constexpr uint32_t BS_GROUPBOX_TYPE = 7;

bool IsFrame(const TemplateControl& c) {
    return c.className == "Button" && (c.style & BUTTON_TYPE_MASK) == BS_GROUPBOX_TYPE;
}

bool Inside(const TemplateControl& inner, const TemplateControl& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

int FindControl(const DialogResource& dialog, int id) {
    for (size_t i = 0; i < dialog.controls.size(); ++i) {
        if (dialog.controls[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// A label that is empty or all spaces reads as the word "blank", so the choice still shows up in a
// readout.
std::string BlankAsWord(const std::string& label) {
    return label.find_first_not_of(' ') == std::string::npos ? "blank" : label;
}

// Buttons and labels show "&x" as an underlined x; list entries show their text as it is.
std::string ReadAs(const std::string& controlText) { return BlankAsWord(StripAccessKeys(controlText)); }

// A list's question is the text just before it in the template; a group of buttons' is the
// smallest frame around its first button, with any text inside that frame above the
// buttons as its prompt.
bool FindQuestionText(const DialogResource& dialog, int firstControl, bool list, QuestionText* q) {
    const TemplateControl& first = dialog.controls[firstControl];
    if (list) {
        if (firstControl == 0 || dialog.controls[firstControl - 1].className != "Static") return false;
        q->textControl = firstControl - 1;
        q->text = ReadAs(dialog.controls[firstControl - 1].text);
        return true;
    }
    // Among all frames around the first button, the smallest wins: a candidate replaces the
    // current frame only if it lies inside it. For example, a page frame around a question frame
    // around the button ends with the question frame, whichever order the template lists them in.
    int frame = -1;
    for (size_t i = 0; i < dialog.controls.size(); ++i) {
        const TemplateControl& c = dialog.controls[i];
        if (IsFrame(c) && Inside(first, c) &&
            (frame < 0 || Inside(c, dialog.controls[frame]))) {
            frame = static_cast<int>(i);
        }
    }
    if (frame < 0) return false;
    q->textControl = frame;
    q->text = ReadAs(dialog.controls[frame].text);
    for (const TemplateControl& c : dialog.controls) {
        // Only texts whose bottom edge is at or above the first button's top are prompts; they are
        // joined with spaces in template order.
        if (c.className == "Static" && Inside(c, dialog.controls[frame]) && c.y + c.cy <= first.y) {
            q->prompt += (q->prompt.empty() ? "" : " ") + ReadAs(c.text);
        }
    }
    return true;
}

bool AddQuestion(const CompiledResources& resources, const DialogResource& dialog, int page,
                 const Question& question, Catalog* catalog, std::string* error) {
    // The text control starts as -1 and both texts start empty, so a list question ends with no
    // prompt.
    QuestionText q{page, &question, "", "", -1, {}};
    std::string where = "page " + std::to_string(page) + ", " + question.key + ": ";
    bool list = question.kind == KIND_DROPLIST;
    const Choice* rows = question.choices;
    if (!rows || IsEndOfChoices(rows[0])) {
        *error = where + "no choices";
        return false;
    }
    int firstControl = FindControl(dialog, static_cast<int>(rows[0].control));
    if (firstControl < 0 || !FindQuestionText(dialog, firstControl, list, &q)) {
        *error = where + "no control " + std::to_string(rows[0].control) + " or no text for it";
        return false;
    }
    // A list's first row names the list control, which FindQuestionText has already used, so its
    // entries start at the second row; a button group's first row is a choice in its own right.
    for (const Choice* row = list ? rows + 1 : rows; !IsEndOfChoices(*row); ++row) {
        int id = static_cast<int>(row->control);
        if (list) {
            auto entry = resources.strings.find(id);
            if (entry == resources.strings.end()) {
                *error = where + "no string " + std::to_string(id);
                return false;
            }
            // List entries keep their text as the string resource gives it, so no access keys are
            // stripped.
            q.choices.push_back({row->code, entry->second, BlankAsWord(entry->second)});
        } else {
            int control = FindControl(dialog, id);
            if (control < 0) {
                *error = where + "no control " + std::to_string(id);
                return false;
            }
            const std::string& text = dialog.controls[control].text;
            q.choices.push_back({row->code, text, ReadAs(text)});
        }
    }
    catalog->questions.push_back(q);
    return true;
}

}  // namespace

bool BuildCatalog(const CompiledResources& resources, Catalog* catalog, std::string* error) {
    catalog->questions.clear();
    // Pages are numbered from 1 in errors and in the catalog, while SurveyPages is indexed from 0.
    for (int page = 1; page <= PAGE_COUNT; ++page) {
        const SurveyPage& entry = SurveyPages[page - 1];
        const DialogResource* dialog = FindDialog(resources, entry.templateId);
        if (!dialog) {
            *error = "no dialog template " + std::to_string(entry.templateId) + " for page " + std::to_string(page);
            return false;
        }
        for (const Question* q = entry.questions; !IsEndOfQuestions(*q); ++q) {
            if (!AddQuestion(resources, *dialog, page, *q, catalog, error)) return false;
        }
    }
    return true;
}

// The resources are local and go away on return: the catalog keeps copies of their texts and
// pointers only into the static question tables.
bool LoadSurveyCatalog(Catalog* catalog, std::string* error) {
    CompiledResources resources;
    return ReadCompiledResources(PageResources, PageResourcesSize, &resources, error) &&
           BuildCatalog(resources, catalog, error);
}

// A linear scan that returns the first question whose key matches, ignoring the case of ASCII
// letters; null when none does.
const QuestionText* FindQuestion(const Catalog& catalog, const std::string& key) {
    for (const QuestionText& q : catalog.questions) {
        if (SameTextIgnoringAsciiCase(q.question->key, key.c_str())) return &q;
    }
    return nullptr;
}
