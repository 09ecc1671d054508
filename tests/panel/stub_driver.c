/*
 * Test double of the device's driver library. It exports the five driver
 * functions the program uses, writes back configurable readings, and logs
 * every call with its arguments (including the values behind the pointers)
 * so tests can check exactly what the program passed.
 *
 * Behaviour worth knowing when writing tests:
 *  - Every function writes a non-zero device ID back through idnum, as the
 *    real driver reports the ID of the device it found. A caller that reuses
 *    one variable for the ID therefore shows up in the next call's log line.
 *  - AISample and EAnalogIn always fill in their readings, even when a
 *    non-zero result code is configured, so a caller that trusts readings
 *    from a failed call is caught.
 */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#if defined(_WIN32)
#define STUB_EXPORT __declspec(dllexport)
#else
#define STUB_EXPORT __attribute__((visibility("default")))
#endif

#if defined(_WIN32) && !defined(_WIN64)
#define STUB_CALL __stdcall
#else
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

static long results[F_COUNT];
static float channel_volts[STUB_CHANNELS];
static long io_state_word;

static char** log_lines;
static int log_count;
static int log_capacity;

static void record(const char* line) {
    if (log_count == log_capacity) {
        int capacity = log_capacity == 0 ? 16 : log_capacity * 2;
        char** grown = realloc(log_lines, (size_t)capacity * sizeof *grown);
        if (grown == NULL) abort(); /* a silently short log would mislead the tests */
        log_lines = grown;
        log_capacity = capacity;
    }
    size_t length = strlen(line) + 1;
    char* copy = malloc(length);
    if (copy == NULL) abort();
    memcpy(copy, line, length);
    log_lines[log_count++] = copy;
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

/* ---- Control functions for the tests ---- */

STUB_EXPORT void stub_reset(void) {
    for (int i = 0; i < log_count; ++i) free(log_lines[i]);
    free(log_lines);
    log_lines = NULL;
    log_count = 0;
    log_capacity = 0;
    memset(results, 0, sizeof results);
    memset(channel_volts, 0, sizeof channel_volts);
    io_state_word = 0;
}

STUB_EXPORT void stub_set_inputs(float v0, float v1, float v2, float v3, long io_state) {
    channel_volts[0] = v0;
    channel_volts[1] = v1;
    channel_volts[2] = v2;
    channel_volts[3] = v3;
    io_state_word = io_state;
}

STUB_EXPORT void stub_set_channel_volts(long channel, float volts) {
    if (channel >= 0 && channel < STUB_CHANNELS) channel_volts[channel] = volts;
}

/* Sets the code a driver function returns from now on; unknown names are ignored. */
STUB_EXPORT void stub_set_result(const char* function, long code) {
    for (int i = 0; i < F_COUNT; ++i) {
        if (function != NULL && strcmp(function, function_names[i]) == 0) results[i] = code;
    }
}

STUB_EXPORT int stub_call_count(void) { return log_count; }

/* The i-th logged call, or "" when there is none. */
STUB_EXPORT const char* stub_call(int i) {
    return i >= 0 && i < log_count ? log_lines[i] : "";
}

/* ---- The driver functions ---- */

STUB_EXPORT long STUB_CALL EAnalogIn(long* idnum, long demo, long channel, long gain,
                                     long* overVoltage, float* voltage) {
    char id[32];
    char line[STUB_LINE_MAX];
    format_id(id, sizeof id, idnum);
    snprintf(line, sizeof line, "EAnalogIn %s demo=%ld channel=%ld gain=%ld", id, demo, channel,
             gain);
    record(line);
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
    record(line);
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
    record(line);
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
    record(line);

    report_found_id(idnum);
    if (overVoltage != NULL) *overVoltage = 0;
    if (stateIO != NULL) *stateIO = io_state_word;
    if (voltages != NULL && channels != NULL && numChannels >= 1 &&
        numChannels <= STUB_MAX_SAMPLE_CHANNELS) {
        for (long i = 0; i < numChannels; ++i) voltages[i] = volts_of(channels[i]);
    }
    return results[F_AI_SAMPLE];
}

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
    record(line);
    if (errorString != NULL) snprintf(errorString, STUB_ERROR_BUFFER, "stub error %ld", errorcode);
}
