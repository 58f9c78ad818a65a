// The application object and the main window.
