#include "window/application.h"
#include "window/main_window.h"

int main(int argc, char** argv) {
    TApplication Application(argc, argv);
    Application.Initialize();
    Application.CreateForm<TForm1>();
    return Application.Run();
}
