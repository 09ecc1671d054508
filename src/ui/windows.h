#pragma once
// All window models of the program.

#include "ui/ejercicio.h"
#include "ui/ensayo.h"
#include "ui/graf_nomograma.h"
#include "ui/informe_recorrido.h"
#include "ui/grafico.h"
#include "ui/principal.h"
#include "ui/programar_recorrido.h"
#include "ui/resultados_ejercicios.h"
#include "ui/salidas_analogicas.h"
#include "ui/seleccion_recorridos.h"
#include "ui/sinoptico.h"
#include "ui/tabla_recorrido.h"
#include "ui/valores.h"
