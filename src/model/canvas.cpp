#include "model/canvas.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "console/console.h"
#include "model/editor_state.h"
#include "model/running_program.h"
#include "model/work_screen.h"
#include "model/work_view.h"

Canvas& canvas = runningProgram.canvas;

namespace {

constexpr std::size_t rowBytes = screenCols * 2;

// The rows on view as the user has them, apart from a floating block (which is not yet
// part of the work until it is dropped).
ScreenBytes viewAsItStands() {
    if (workWhereabouts.view == WorkView::copy || workWhereabouts.view == WorkView::floating) {
        return workScreenCopy;
    }
    ScreenBytes view;
    std::memcpy(view.data(), displayMemoryBytes(), view.size());
    if (editorState.statusRow >= 0) {
        const std::size_t at = static_cast<std::size_t>(editorState.statusRow) * rowBytes;
        std::memcpy(view.data() + at, workScreenCopy.data() + at, rowBytes);
    }
    return view;
}

}  // namespace

void markRowsChanged(RowSpan rows) {
    canvas.changedRows.add(rows);
}

RowSpan takeChangedRows() {
    return std::exchange(canvas.changedRows, RowSpan{});
}

int documentRows() {
    return canvas.document.rows();
}

int lastViewTop() {
    return std::max(0, documentRows() - screenRows);
}

void takeViewIntoDocument() {
    if (workWhereabouts.view == WorkView::none) return;
    if (documentRows() < screenRows) {
        markRowsChanged({documentRows(), screenRows});
        canvas.document.resize(screenRows, blankCell());
    }
    canvas.document.putScreenAt(canvas.viewTop, viewAsItStands());
    markRowsChanged(RowSpan::viewFrom(canvas.viewTop));
}

const Document& wholeDocument() {
    takeViewIntoDocument();
    return canvas.document;
}

namespace {

// The view from top: the copy, and the display but for the status line's row.
void showRowsFrom(int top) {
    canvas.viewTop = top;
    workScreenCopy = canvas.document.screenAt(top, blankCell());
    // Whole rows shift on the display, so a terminal can scroll them; the status line
    // stays where it is.
    std::uint8_t* display = displayMemoryBytes();
    for (int row = 0; row < screenRows; ++row) {
        if (row == editorState.statusRow) continue;
        const std::size_t at = static_cast<std::size_t>(row) * rowBytes;
        std::memcpy(display + at, workScreenCopy.data() + at, rowBytes);
    }
}

}  // namespace

bool moveViewTo(int top) {
    top = std::clamp(top, 0, lastViewTop());
    if (top == canvas.viewTop) return false;
    takeViewIntoDocument();
    showRowsFrom(top);
    return true;
}

bool resizeDocument(int rows) {
    rows = std::clamp(rows, screenRows, documentMaxRows);
    if (rows == documentRows()) return false;
    takeViewIntoDocument();
    markRowsChanged({std::min(rows, documentRows()), std::max(rows, documentRows())});
    canvas.document.resize(rows, blankCell());
    if (canvas.viewTop > lastViewTop()) showRowsFrom(lastViewTop());
    return true;
}

bool scrollView(int step) {
    return moveViewTo(canvas.viewTop + step);
}

void setWorkDocument(Document document) {
    canvas.document = std::move(document);
    if (documentRows() < screenRows) canvas.document.resize(screenRows, blankCell());
    markRowsChanged(RowSpan::all());
    canvas.viewTop = 0;
    workScreenCopy = canvas.document.screenAt(0, blankCell());
    restoreWorkScreen();
}

void setWorkFromCopy() {
    canvas.document = Document::fromScreen(workScreenCopy);
    markRowsChanged(RowSpan::all());
    canvas.viewTop = 0;
}
