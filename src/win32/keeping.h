#pragma once

// What the Windows window keeps: its undo history beside the edit control,
// its drafts, the files it opens and saves, and the list of earlier texts.

#include <windows.h>

#include <string>

namespace win {

// A change of the edit becomes a step of the history, or joins the last.
void RecordChange();
void Undo();
void Redo();

// The frame's timers for the drafts: the quiet after the last change, and
// the latest a change waits, as the Qt window keeps them.
enum Timer : UINT_PTR { QuietTimer = 1, LatestTimer = 2 };
void Changed();
void KeepNow();
void KeepAside();

// Asks about a changed file, or a text no draft holds: save, discard or cancel.
bool Settled(bool closing);
bool Open(const std::wstring& path);
bool Save();
bool SaveAs();
void OpenAsked();
// The list of earlier runs' texts, at the caret, its entries drawn by the
// frame: a menu's own font has no Sundanese letters.
void ShowPreviousTexts();
void MeasureListed(MEASUREITEMSTRUCT& item);
void DrawListed(const DRAWITEMSTRUCT& item);

} // namespace win
