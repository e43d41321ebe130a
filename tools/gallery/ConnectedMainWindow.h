#pragma once

class CorvaneMainWindow;

// A main window as it stands connected to the receiver "Meeting Room 3": the connected
// page with its idle body, the view and share-items tabs shown, at the screen's top-left.
CorvaneMainWindow *newConnectedMainWindow();
