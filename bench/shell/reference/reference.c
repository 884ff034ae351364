// The yardstick for the shell's start-up time and memory: one window, one web view, the page
// served from disk on a secure custom scheme, web storage in a fresh directory. Whatever the
// shell costs beyond this program is the price of its own features.
//
// Usage: fernholt-reference <web root> <entry URL, e.g. fernholt-app://app/>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <string.h>
#include <webkit2/webkit2.h>

// The same pause the shell grants WebKit's processes to write out web storage before quitting.
#define STORAGE_FLUSH_MS 300

typedef struct {
  const char* web_root;
  GtkWidget* window;
  gboolean quitting;
} reference;

typedef struct {
  const char* suffix;
  const char* type;
} content_type;

static const content_type content_types[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".ico", "image/vnd.microsoft.icon"},
    {".webp", "image/webp"},
    {".woff2", "font/woff2"},
    {".txt", "text/plain; charset=utf-8"},
};

static const char* type_for(const char* path) {
  for (gsize i = 0; i < G_N_ELEMENTS(content_types); ++i) {
    if (g_str_has_suffix(path, content_types[i].suffix)) return content_types[i].type;
  }
  return "application/octet-stream";
}

// "/" and every path that names no file answer with the entry page, so client-side routes load.
static gchar* file_for(const char* web_root, const char* request_path) {
  const char* relative = request_path != NULL ? request_path : "";
  while (*relative == '/') ++relative;
  if (*relative != '\0' && strstr(relative, "..") == NULL) {
    gchar* candidate = g_build_filename(web_root, relative, NULL);
    if (g_file_test(candidate, G_FILE_TEST_IS_REGULAR)) return candidate;
    g_free(candidate);
  }
  return g_build_filename(web_root, "index.html", NULL);
}

static void serve(WebKitURISchemeRequest* request, gpointer data) {
  const reference* self = data;
  gchar* path = file_for(self->web_root, webkit_uri_scheme_request_get_path(request));
  gchar* contents = NULL;
  gsize length = 0;
  GError* failure = NULL;
  if (!g_file_get_contents(path, &contents, &length, &failure)) {
    webkit_uri_scheme_request_finish_error(request, failure);
    g_error_free(failure);
    g_free(path);
    return;
  }
  GInputStream* stream = g_memory_input_stream_new_from_data(contents, (gssize)length, g_free);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, (gint64)length);
  webkit_uri_scheme_response_set_content_type(response, type_for(path));
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_free(path);
}

static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  fprintf(stderr, "fernholt-reference: first load finished at monotonic %lld us\n",
          (long long)g_get_monotonic_time());
  g_signal_handler_disconnect(view, *(gulong*)data);
}

static gboolean quit_main_loop(gpointer data) {
  (void)data;
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

// Destroying the window drops the view and its context; the pause lets the web and network
// processes flush storage and exit before this process does, as in the shell.
static void quit(reference* self) {
  if (self->quitting) return;
  self->quitting = TRUE;
  if (self->window != NULL) gtk_widget_destroy(self->window);
  g_timeout_add(STORAGE_FLUSH_MS, quit_main_loop, NULL);
}

static gboolean on_quit_signal(gpointer data) {
  quit(data);
  return G_SOURCE_CONTINUE;
}

static void on_window_destroyed(GtkWidget* window, gpointer data) {
  (void)window;
  reference* self = data;
  self->window = NULL;
  quit(self);
}

static WebKitWebContext* make_context(const char* scheme, reference* self) {
  GError* failure = NULL;
  gchar* data_root = g_dir_make_tmp("fernholt-reference-XXXXXX", &failure);
  if (data_root == NULL) g_error("no temporary directory: %s", failure->message);
  gchar* data_dir = g_build_filename(data_root, "data", NULL);
  gchar* cache_dir = g_build_filename(data_root, "cache", NULL);
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", data_dir, "base-cache-directory", cache_dir, NULL);
  g_free(data_dir);
  g_free(cache_dir);
  g_free(data_root);

  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  webkit_web_context_register_uri_scheme(context, scheme, serve, self, NULL);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
  return context;
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc != 3) {
    fprintf(stderr, "usage: %s <web root> <entry URL>\n", argv[0]);
    return 2;
  }
  gchar* scheme = g_uri_parse_scheme(argv[2]);
  if (scheme == NULL) {
    fprintf(stderr, "%s: not a URL: %s\n", argv[0], argv[2]);
    return 2;
  }
  reference self = {.web_root = argv[1], .window = NULL, .quitting = FALSE};

  WebKitWebContext* context = make_context(scheme, &self);
  g_free(scheme);
  WebKitWebView* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
  g_object_unref(context);
  gulong trace_handler = 0;
  if (g_getenv("FERNHOLT_TRACE_STARTUP") != NULL) {
    trace_handler =
        g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), &trace_handler);
  }

  self.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(self.window), 1280, 800);
  gtk_container_add(GTK_CONTAINER(self.window), GTK_WIDGET(view));
  g_signal_connect(self.window, "destroy", G_CALLBACK(on_window_destroyed), &self);
  g_unix_signal_add(SIGINT, on_quit_signal, &self);
  g_unix_signal_add(SIGTERM, on_quit_signal, &self);

  webkit_web_view_load_uri(view, argv[2]);
  gtk_widget_show_all(self.window);
  gtk_main();
  return 0;
}
