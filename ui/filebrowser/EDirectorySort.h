#pragma once

// The orders in which a file browser lists a folder; the directory view exposes them as
// CDirectoryView::ESort, and the scanner, which sorts, takes them without the widget.
enum EDirectorySort : int
{
    eNameDesc = 0,
    eNameAsc = 1,
    eSizeDesc = 2,
    eSizeAsc = 3,
    eModifiedDesc = 4,
    eModifiedAsc = 5
};
