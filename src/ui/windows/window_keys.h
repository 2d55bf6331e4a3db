#pragma once

class QKeyEvent;
class QWidget;

// The keys a dialog answers on Windows, for windows of ours that are not QDialogs (Qt gives
// these keys to QDialog alone): Return or Enter on a focused push or tool button presses it,
// and, where `escapeCloses`, Escape closes the window.
void AddDialogKeys(QWidget* window, bool escapeCloses);

// Shift+F10 opens the context menu of the widget with the focus, as the Menu key does. Qt on
// X11 knows only the Menu key; returns true when `key` was Shift+F10 and the menu was asked for.
bool OpenContextMenuForShiftF10(QWidget* focus, const QKeyEvent& key);
