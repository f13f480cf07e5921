#pragma once
class QVBoxLayout;
class QWidget;

// The 350 x 210 box that the player area's panels centre their content in: returns the box's
// column (spacing 15, margins 8, a stretch above); the caller adds its widgets and the stretch below.
QVBoxLayout* MakeCentredBox(QWidget* panel);
