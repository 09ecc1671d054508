/* Stands in for velorin-panel-host and answers with bytes of no known format. */
#include <stdio.h>

int main(void) {
    for (int i = 0; i < 64; ++i) fputs("garbage!", stdout);
    fflush(stdout);
    return getchar() == EOF ? 0 : 1; /* waits for the program to close the pipe */
}
