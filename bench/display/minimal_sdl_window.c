/* The floor the display benchmark measures against: the least an SDL2
 * program does to show one painted window. It opens a window, fills and
 * presents its surface, says when that frame reached the display (through
 * the descriptor STICKPAD_FIRST_FRAME_FD names, as our backend does), and
 * exits. */

#include <SDL.h>

#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static void ReportFirstFrame(void)
{
    const char* text = getenv("STICKPAD_FIRST_FRAME_FD");
    if (!text || !*text)
        return;
    int fd = atoi(text);
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    int length = snprintf(line, sizeof line, "%lld.%09ld\n", (long long)now.tv_sec, now.tv_nsec);
    if (write(fd, line, (size_t)length) < 0)
        perror("minimal_sdl_window: report");
    close(fd);
}

int main(void)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "minimal_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("minimal", 215, 157, 186, 228, SDL_WINDOW_SHOWN);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : NULL;
    if (!surface) {
        fprintf(stderr, "minimal_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 255, 255, 160));
    SDL_UpdateWindowSurface(window);
    ReportFirstFrame();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
