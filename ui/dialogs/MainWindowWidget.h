#pragma once

class QWidget;

// The host's main window as a widget: the parent of message boxes, the window whose screen
// bounds the dialogs, and the receiver of the undo and redo commands. It is the host object
// itself when the host is a widget; a window set here takes its place (tools and tests whose
// host is not a widget). Null when neither exists.
QWidget* GetMainWindowWidget();
void SetMainWindowWidget(QWidget* pWindow);
