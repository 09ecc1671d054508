/*
 * Test double of the device's driver library. It exports the five driver
 * functions the program uses (built a second time without GetErrorString,
 * as a library that is not a complete driver), writes back configurable
 * readings, and logs every call with its arguments (including the values
 * behind the pointers) so tests can check exactly what the program passed.
 *
 * The stub runs inside velorin-panel-host, so the tests steer it through
 * two files named in the environment the host inherits:
 *  - VELORIN_STUB_CONTROL, read again at every call, one setting a line:
 *      inputs V0 V1 V2 V3 IOWORD   readings of AISample
 *      channel N VOLTS             reading of EAnalogIn on channel N
 *      result FUNCTION CODE        the code FUNCTION returns
 *      crash FUNCTION              FUNCTION dies of a segmentation fault
 *      hang FUNCTION               FUNCTION never returns
 *      chatter FUNCTION            FUNCTION prints to standard output
 *      delay FUNCTION MS           FUNCTION takes MS milliseconds to answer
 *      leak FUNCTION               FUNCTION takes memory, 16 MB a millisecond
 *                                  up to 1 GB (where it stops, so that a host
 *                                  without a limit hangs rather than take the
 *                                  machine's memory), and never returns
 *      hang load                   loading the library never ends
 * Readings may be nan, inf or any float; IOWORD any long (-1 too).
 *  - VELORIN_STUB_LOG, to which every call appends its line.
 *
 * Behaviour worth knowing when writing tests:
 *  - Every function writes a non-zero device ID back through idnum, as the
 *    real driver reports the ID of the device it found. A caller that reuses
 *    one variable for the ID therefore shows up in the next call's log line.
 *  - AISample and EAnalogIn always fill in their readings, even when a
 *    non-zero result code is configured, so a caller that trusts readings
 *    from a failed call is caught.
 */

#define _POSIX_C_SOURCE 200809L

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#if defined(_WIN32)
#include <windows.h>
#define STUB_EXPORT __declspec(dllexport)
#define STUB_CALL __stdcall
#else
#include <time.h>
#include <unistd.h>
#define STUB_EXPORT __attribute__((visibility("default")))
#define STUB_CALL
#endif

/* The ID the stub reports back, standing for "the device that answered". */
#define STUB_FOUND_ID 6L

/* Single-ended channel numbers 0..7; AISample handles up to four at once. */
#define STUB_CHANNELS 8
#define STUB_MAX_SAMPLE_CHANNELS 4

/* The driver's documented minimum for the error text buffer. */
#define STUB_ERROR_BUFFER 50

#define STUB_LINE_MAX 256

enum { F_ANALOG_IN, F_ANALOG_OUT, F_DIGITAL_OUT, F_AI_SAMPLE, F_ERROR_STRING, F_COUNT };

static const char* const function_names[F_COUNT] = {"EAnalogIn", "EAnalogOut", "EDigitalOut",
                                                    "AISample", "GetErrorString"};

enum { FAULT_NONE, FAULT_CRASH, FAULT_HANG, FAULT_CHATTER, FAULT_LEAK };

static long results[F_COUNT];
static int faults[F_COUNT];
static long delays_ms[F_COUNT];
static float channel_volts[STUB_CHANNELS];
static long io_state_word;
static int hang_at_load;

static int function_index(const char* name) {
    for (int i = 0; i < F_COUNT; ++i) {
        if (strcmp(name, function_names[i]) == 0) return i;
    }
    return -1;
}

/* Reads the control file afresh; without one every setting is zero. */
static void load_control(void) {
    memset(results, 0, sizeof results);
    memset(faults, 0, sizeof faults);
    memset(delays_ms, 0, sizeof delays_ms);
    memset(channel_volts, 0, sizeof channel_volts);
    io_state_word = 0;
    hang_at_load = 0;
    const char* path = getenv("VELORIN_STUB_CONTROL");
    if (path == NULL) return;
    FILE* in = fopen(path, "r");
    if (in == NULL) return;
    char line[STUB_LINE_MAX];
    while (fgets(line, sizeof line, in) != NULL) {
        char word[32];
        char name[32];
        float v[4];
        long number;
        float volts;
        if (sscanf(line, "inputs %f %f %f %f %li", &v[0], &v[1], &v[2], &v[3], &number) == 5) {
            for (int i = 0; i < 4; ++i) channel_volts[i] = v[i];
            io_state_word = number;
        } else if (sscanf(line, "channel %li %f", &number, &volts) == 2) {
            if (number >= 0 && number < STUB_CHANNELS) channel_volts[number] = volts;
        } else if (sscanf(line, "delay %31s %li", name, &number) == 2) {
            const int f = function_index(name);
            if (f >= 0) delays_ms[f] = number;
        } else if (sscanf(line, "result %31s %li", name, &number) == 2) {
            const int f = function_index(name);
            if (f >= 0) results[f] = number;
        } else if (strcmp(line, "hang load\n") == 0) {
            hang_at_load = 1;
        } else if (sscanf(line, "%31s %31s", word, name) == 2) {
            const int f = function_index(name);
            if (f < 0) continue;
            if (strcmp(word, "crash") == 0) faults[f] = FAULT_CRASH;
            if (strcmp(word, "hang") == 0) faults[f] = FAULT_HANG;
            if (strcmp(word, "chatter") == 0) faults[f] = FAULT_CHATTER;
            if (strcmp(word, "leak") == 0) faults[f] = FAULT_LEAK;
        }
    }
    fclose(in);
}

static void record(const char* line) {
    const char* path = getenv("VELORIN_STUB_LOG");
    if (path == NULL) return;
    FILE* out = fopen(path, "ab");
    if (out == NULL) abort(); /* a silently short log would mislead the tests */
    fprintf(out, "%s\n", line);
    fclose(out);
}

/* Settings are read, the call logged, then the configured fault strikes. */
static void pause_ms(long ms) {
#if defined(_WIN32)
    Sleep((DWORD)ms);
#else
    struct timespec wait = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&wait, NULL);
#endif
}

static void enter(int function, const char* line) {
    load_control();
    record(line);
    if (delays_ms[function] > 0) pause_ms(delays_ms[function]);
    switch (faults[function]) {
        case FAULT_CRASH: {
            /* A volatile store: an optimised build (the 32-bit host's, in
               Release) would drop a plain one that nothing reads back. */
            volatile int* volatile nowhere = NULL;
            *nowhere = 1;
            break;
        }
        case FAULT_HANG:
            for (;;) {
#if defined(_WIN32)
                Sleep(1000);
#else
                sleep(1);
#endif
            }
        case FAULT_LEAK:
            for (int taken = 0;; ++taken) {
                const size_t size = (size_t)16 << 20;
                char* block = taken < 64 ? malloc(size) : NULL;
                if (block != NULL) memset(block, 1, size);
                pause_ms(1);
            }
        case FAULT_CHATTER:
            printf("%s says hello\n", function_names[function]);
            fflush(stdout);
            break;
        default: break;
    }
}

/* Formats "id=N" or "id=null" for the value behind idnum. */
static void format_id(char* out, size_t size, const long* idnum) {
    if (idnum == NULL) {
        snprintf(out, size, "id=null");
    } else {
        snprintf(out, size, "id=%ld", *idnum);
    }
}

static void report_found_id(long* idnum) {
    if (idnum != NULL) *idnum = STUB_FOUND_ID;
}

/* Appends "name=a,b,c" for the first count entries, or "name=?" if unusable. */
static void append_list(char* line, size_t size, const char* name, const long* values, long count) {
    size_t used = strlen(line);
    if (values == NULL || count < 1 || count > STUB_MAX_SAMPLE_CHANNELS) {
        snprintf(line + used, size - used, " %s=?", name);
        return;
    }
    used += (size_t)snprintf(line + used, size - used, " %s=", name);
    for (long i = 0; i < count && used < size; ++i) {
        used += (size_t)snprintf(line + used, size - used, i == 0 ? "%ld" : ",%ld", values[i]);
    }
}

static float volts_of(long channel) {
    return channel >= 0 && channel < STUB_CHANNELS ? channel_volts[channel] : 0.0f;
}

/* Runs as the host loads the library. */
__attribute__((constructor)) static void on_load(void) {
    load_control();
    while (hang_at_load) pause_ms(1000);
}

/* ---- The driver functions ---- */

STUB_EXPORT long STUB_CALL EAnalogIn(long* idnum, long demo, long channel, long gain,
                                     long* overVoltage, float* voltage) {
    char id[32];
    char line[STUB_LINE_MAX];
    format_id(id, sizeof id, idnum);
    snprintf(line, sizeof line, "EAnalogIn %s demo=%ld channel=%ld gain=%ld", id, demo, channel,
             gain);
    enter(F_ANALOG_IN, line);
    report_found_id(idnum);
    if (overVoltage != NULL) *overVoltage = 0;
    if (voltage != NULL) *voltage = volts_of(channel);
    return results[F_ANALOG_IN];
}

STUB_EXPORT long STUB_CALL EAnalogOut(long* idnum, long demo, float analogOut0, float analogOut1) {
    char id[32];
    char line[STUB_LINE_MAX];
    format_id(id, sizeof id, idnum);
    snprintf(line, sizeof line, "EAnalogOut %s demo=%ld ao0=%.3f ao1=%.3f", id, demo,
             (double)analogOut0, (double)analogOut1);
    enter(F_ANALOG_OUT, line);
    report_found_id(idnum);
    return results[F_ANALOG_OUT];
}

STUB_EXPORT long STUB_CALL EDigitalOut(long* idnum, long demo, long channel, long writeD,
                                       long state) {
    char id[32];
    char line[STUB_LINE_MAX];
    format_id(id, sizeof id, idnum);
    snprintf(line, sizeof line, "EDigitalOut %s demo=%ld channel=%ld writeD=%ld state=%ld", id,
             demo, channel, writeD, state);
    enter(F_DIGITAL_OUT, line);
    report_found_id(idnum);
    return results[F_DIGITAL_OUT];
}

STUB_EXPORT long STUB_CALL AISample(long* idnum, long demo, long* stateIO, long updateIO,
                                    long ledOn, long numChannels, long* channels, long* gains,
                                    long disableCal, long* overVoltage, float* voltages) {
    char id[32];
    char state[32];
    char line[STUB_LINE_MAX];
    format_id(id, sizeof id, idnum);
    if (stateIO == NULL) {
        snprintf(state, sizeof state, "stateIO=null");
    } else {
        snprintf(state, sizeof state, "stateIO=%ld", *stateIO);
    }
    snprintf(line, sizeof line, "AISample %s demo=%ld %s updateIO=%ld ledOn=%ld numChannels=%ld", id,
             demo, state, updateIO, ledOn, numChannels);
    append_list(line, sizeof line, "channels", channels, numChannels);
    append_list(line, sizeof line, "gains", gains, numChannels);
    size_t used = strlen(line);
    snprintf(line + used, sizeof line - used, " disableCal=%ld", disableCal);
    enter(F_AI_SAMPLE, line);

    report_found_id(idnum);
    if (overVoltage != NULL) *overVoltage = 0;
    if (stateIO != NULL) *stateIO = io_state_word;
    if (voltages != NULL && channels != NULL && numChannels >= 1 &&
        numChannels <= STUB_MAX_SAMPLE_CHANNELS) {
        for (long i = 0; i < numChannels; ++i) voltages[i] = volts_of(channels[i]);
    }
    return results[F_AI_SAMPLE];
}

#ifndef STUB_WITHOUT_ERROR_STRING
STUB_EXPORT void STUB_CALL GetErrorString(long errorcode, char* errorString) {
    /* Callers must hand over a cleared buffer; the log says whether they did. */
    const char* buffer = "null";
    if (errorString != NULL) {
        buffer = "zeroed";
        for (int i = 0; i < STUB_ERROR_BUFFER; ++i) {
            if (errorString[i] != '\0') buffer = "dirty";
        }
    }
    char line[STUB_LINE_MAX];
    snprintf(line, sizeof line, "GetErrorString errorcode=%ld buffer=%s", errorcode, buffer);
    enter(F_ERROR_STRING, line);
    if (errorString != NULL) snprintf(errorString, STUB_ERROR_BUFFER, "stub error %ld", errorcode);
}
#endif
