// ibus-engine-merolipa: ibus-daemon starts it (with --ibus) when the engine is
// chosen, and it makes an engine for each input context that asks.

#include "ime/ibus_engine.h"

#include <cstdio>
#include <cstring>

namespace {

// Engines are made with the client's name at each focus, to choose its way.
IBusEngine* CreateEngine(IBusFactory* factory, const gchar* name, gpointer /*data*/) {
    static guint count = 0;
    gchar* path = g_strdup_printf("/org/freedesktop/IBus/Engine/Merolipa/%u", ++count);
    GObject* engine = G_OBJECT(
        g_object_new(merolipa_engine_get_type(), "engine-name", name, "object-path", path, "connection",
                     ibus_service_get_connection(IBUS_SERVICE(factory)), "has-focus-id", TRUE, nullptr));
    g_free(path);
    return IBUS_ENGINE(engine);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[1], "--ibus") != 0) {
        std::fputs("Usage: ibus-engine-merolipa --ibus\n"
                   "The Aksara Sunda input method; ibus-daemon starts it when the engine is chosen.\n",
                   stderr);
        return 2;
    }
    ibus_init();
    IBusBus* bus = ibus_bus_new();
    if (!ibus_bus_is_connected(bus)) {
        std::fputs("ibus-engine-merolipa: cannot connect to ibus-daemon\n", stderr);
        return 1;
    }
    g_signal_connect(bus, "disconnected", G_CALLBACK(ibus_quit), nullptr);
    IBusFactory* factory = ibus_factory_new(ibus_bus_get_connection(bus));
    ibus_factory_add_engine(factory, "merolipa", merolipa_engine_get_type());
    g_signal_connect(factory, "create-engine", G_CALLBACK(CreateEngine), nullptr);
    ibus_bus_request_name(bus, "org.merolipa.IBus", 0);
    ibus_main();
    g_object_unref(factory);
    g_object_unref(bus);
    return 0;
}
